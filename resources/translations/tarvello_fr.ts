<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Éditeur inconnu</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Désinstallation...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Détails - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Version installée</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Date d&apos;installation</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Registre système</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Cliquez sur «&#xa0;Analyser maintenant&#xa0;» pour obtenir une vue d&apos;ensemble de votre système.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Applications trouvées</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Mises à jour disponibles</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Détectées par</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analyser maintenant</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse en cours...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Analyse en cours, cela peut prendre quelques secondes...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Échec de l&apos;analyse&#xa0;: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Aucune application trouvée. C&apos;est normal sur un système autre que Windows ou si aucune source de détection n&apos;est disponible.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Vue d&apos;ensemble mise à jour.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Dernière analyse&#xa0;: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorée</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Version {0} ignorée</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Ignorée définitivement</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignorée jusqu&apos;au {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Version {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate analyse votre système à la recherche des applications installées et vous prévient lorsqu&apos;une version plus récente est disponible, grâce à un système de détection hybride (Registre Windows, WinGet et Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visiter le site web</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Soutenir le projet</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Mettre à jour en mode silencieux</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Mettre à jour en mode interactif</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Désinstaller en mode silencieux</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Désinstaller en mode interactif</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Développeur</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Nom + version</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Développeur + nom + version</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Ouvrir l&apos;emplacement d&apos;installation</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Accéder au site web</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Ignorer cette version uniquement</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Ignorer définitivement</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Ignorer pendant 1 semaine</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Ignorer pendant 1 mois</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Ignorer pendant 3 mois</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Ignorer pendant 6 mois</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Ignorer pendant 1 an</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Rechercher en ligne</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Voulez-vous vraiment désinstaller {0}&#xa0;?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Aucun détail supplémentaire n&apos;a été renvoyé.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Cliquez sur «&#xa0;Analyser maintenant&#xa0;» pour détecter les applications installées et les mises à jour disponibles.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Tout mettre à jour</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Rechercher dans les apps installées...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps installées</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analyser maintenant</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse en cours...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Analyse en cours, cela peut prendre quelques secondes...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Échec de l&apos;analyse&#xa0;: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Aucune application trouvée. C&apos;est normal sur un système autre que Windows ou si aucune source de détection n&apos;est disponible.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Dernière analyse&#xa0;: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>«&#xa0;{0}&#xa0;» a été mis à jour, mais votre ordinateur doit redémarrer pour terminer l&apos;opération. Il n&apos;a PAS été redémarré automatiquement — redémarrez-le quand vous le souhaitez.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>«&#xa0;{0}&#xa0;» a été désinstallé, mais votre ordinateur doit redémarrer pour terminer l&apos;opération. Il n&apos;a PAS été redémarré automatiquement — redémarrez-le quand vous le souhaitez.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Redémarrage nécessaire</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>La mise à jour de «&#xa0;{0}&#xa0;» n&apos;a pas pu aboutir.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Échec de la désinstallation</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>La désinstallation de «&#xa0;{0}&#xa0;» n&apos;a pas pu aboutir.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Impossible d&apos;enregistrer les règles des éléments ignorés&#xa0;:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n application trouvée | {1} à mettre à jour</numerusform>
            <numerusform>%n applications trouvées | {1} à mettre à jour</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Dépendances manquantes</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Une dépendance nécessaire au fonctionnement de l&apos;application est manquante. Ouvrez les Paramètres pour l&apos;installer&#xa0;; sinon, certaines fonctionnalités (installation, mise à jour ou suppression d&apos;applications) risquent de ne pas fonctionner correctement.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Mise à jour lancée</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Mise à jour de {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Désinstallation lancée</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Désinstallation de {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Analyse terminée</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Afficher Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analyser maintenant</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Mise à jour de %n application...</numerusform>
            <numerusform>Mise à jour de %n applications...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n application trouvée, dont {1} avec une nouvelle version disponible.</numerusform>
            <numerusform>%n applications trouvées, dont {1} avec une nouvelle version disponible.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Détecté</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Aucun détail supplémentaire n&apos;a été renvoyé.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installée</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Redémarrage nécessaire</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>«&#xa0;{0}&#xa0;» a été installé, mais votre ordinateur doit redémarrer pour terminer l&apos;opération. Il n&apos;a PAS été redémarré automatiquement — redémarrez-le quand vous le souhaitez.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Échec de l&apos;installation</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>L&apos;installation de «&#xa0;{0}&#xa0;» n&apos;a pas pu aboutir.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Installer en mode silencieux</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Installer en mode interactif</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Rechercher sur le Web</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Détails - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Non disponible</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Navigateurs</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Productivité &amp; bureautique</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Développement</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimédia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Graphisme &amp; design</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Utilitaires système</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sécurité &amp; vie privée</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Jeux</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Compression &amp; gestion de fichiers</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Messagerie</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Partage de fichiers</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Trouver des apps</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Saisissez un nom et cliquez sur Rechercher, ou choisissez une catégorie ci-dessous. Si une application n&apos;apparaît pas comme installée, ouvrez Apps installées ou Tableau de bord et lancez une analyse.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Rechercher un logiciel...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Importer des favoris depuis un fichier JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Exporter les favoris dans un fichier JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Recherche en cours, cela peut prendre quelques secondes...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Échec de la recherche&#xa0;: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Aucun résultat trouvé. C&apos;est normal sur un système autre que Windows, si aucune source de détection n&apos;est disponible ou si rien ne correspond à votre recherche.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Importer des favoris</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Impossible d&apos;importer les favoris&#xa0;: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Exporter les favoris</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Impossible d&apos;exporter les favoris&#xa0;: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Favoris exportés avec succès.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n application favorite.</numerusform>
            <numerusform>%n applications favorites.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n application recommandée dans cette catégorie.</numerusform>
            <numerusform>%n applications recommandées dans cette catégorie.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n résultat trouvé.</numerusform>
            <numerusform>%n résultats trouvés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n nouveau favori importé.</numerusform>
            <numerusform>%n nouveaux favoris importés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Langue de l&apos;interface</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automatique (langue du système)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Gestionnaires de paquets</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate fonctionne au mieux lorsque les deux gestionnaires de paquets sont installés sur votre système.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Source principale</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Actualiser l&apos;état</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Installer WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet va être installé pour l&apos;utilisateur actuel à l&apos;aide d&apos;un script PowerShell qui n&apos;utilise que des sources officielles de Microsoft (aucune approbation d&apos;administrateur n&apos;est nécessaire). La fenêtre se ferme automatiquement une fois l&apos;installation terminée. Le script complet figure dans les détails.

Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Installer Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>La commande d&apos;installation officielle de Chocolatey va être exécutée dans une session PowerShell avec élévation de privilèges (Windows demandera l&apos;approbation d&apos;un administrateur)&#xa0;:

{0}

Continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Impossible de lancer l&apos;installation. Cette fonctionnalité nécessite Windows&#xa0;; si vous êtes sous Windows, la demande du Contrôle de compte d&apos;utilisateur a peut-être été refusée.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>L&apos;installation est terminée, mais {0} n&apos;a pas été détecté. Essayez de fermer votre session Windows et de la rouvrir, puis cliquez sur «&#xa0;Actualiser l&apos;état&#xa0;».</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Comportement</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Mode d&apos;installation</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silencieux</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interactif</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>Le mode Silencieux installe et met à jour sans afficher les écrans du programme d&apos;installation&#xa0;; le mode Interactif affiche l&apos;assistant d&apos;installation par défaut du programme.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Rechercher les nouvelles versions de Tarvello Keelgate au démarrage</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Toujours exécuter avec les privilèges d&apos;administrateur</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>De nombreuses actions (installation, mise à jour ou suppression d&apos;applications) nécessitent des privilèges d&apos;administrateur. Ce réglage prend effet au prochain démarrage de l&apos;application.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Afficher les notifications</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Activer la journalisation de débogage</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Afficher le journal</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Effacer le journal</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Le fichier journal n&apos;existe pas encore.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Impossible d&apos;ouvrir le fichier journal.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Journal effacé.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Impossible d&apos;effacer le fichier journal.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Éléments ignorés</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Aucun élément ignoré.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Impossible d&apos;enregistrer les paramètres&#xa0;:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Impossible d&apos;enregistrer les règles des éléments ignorés&#xa0;:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>L&apos;installation est terminée, mais Tarvello Keelgate n&apos;a pas pu vérifier si {0} est maintenant installé. Cliquez sur « Actualiser l&apos;état » pour vérifier à nouveau.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps installées</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Trouver des apps</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informations</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>Fichier de paramètres illisible</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Le fichier de paramètres n&apos;a pas pu être lu : les paramètres par défaut sont utilisés. Son contenu a été conservé ici :
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Fichier des favoris illisible</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Le fichier des favoris n&apos;a pas pu être lu : la liste des favoris est vide. Son contenu a été conservé ici :
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Échec du démarrage</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} n&apos;a pas pu démarrer :
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} est déjà en cours d&apos;exécution. Sa fenêtre n&apos;a pas pu être mise au premier plan : ouvrez-la depuis la zone de notification.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Faire un don</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate est 100&#xa0;% gratuit et, comme tous les logiciels Tarvello, il a été conçu en faisant de la sécurité et de la confidentialité des utilisateurs la priorité absolue. Il ne vit que grâce aux dons. Si vous aimez ce projet, soutenez son développement en faisant un don.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Version actuelle&#xa0;: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Impossible de rechercher des mises à jour.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Dernière version&#xa0;: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Mettre à jour maintenant</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Vous utilisez la dernière version.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Téléchargement...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Échec du téléchargement. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Mise à jour téléchargée et prête à être installée.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Impossible de lancer le programme d&apos;installation.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>État des mises à jour</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>À mettre à jour</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Version installée</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Dernière version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
</context>
</TS>
