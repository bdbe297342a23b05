<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Editore sconosciuto</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Disinstallazione...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installazione...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Nuova versione disponibile</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aggiornata</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Dettagli - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Versione installata</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Data di installazione</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Registro di sistema</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Premi &quot;Analizza ora&quot; per avere una panoramica del sistema.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Applicazioni trovate</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aggiornate</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Aggiornamenti disponibili</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Rilevate da</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizza ora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analisi in corso...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Analisi in corso, potrebbe richiedere alcuni secondi...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Analisi non riuscita: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Nessuna applicazione trovata. È normale sui sistemi diversi da Windows o se non è disponibile alcuna fonte di rilevamento.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Panoramica aggiornata.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Ultima analisi: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorata</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Versione {0} ignorata</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Ignorata per sempre</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignorata fino al {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Versione {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate analizza il sistema alla ricerca delle applicazioni installate e ti avvisa quando è disponibile una versione più recente, grazie a un sistema di rilevamento ibrido (Registro di Windows, WinGet e Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visita il sito web</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Note di rilascio</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Sostieni il progetto</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Tutti i diritti riservati.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Aggiorna in modalità silenziosa</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Aggiorna in modalità interattiva</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Disinstalla in modalità silenziosa</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Disinstalla in modalità interattiva</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Sviluppatore</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Nome + versione</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Sviluppatore + nome + versione</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Apri percorso di installazione</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Vai al sito web</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Ignora solo questa versione</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Ignora per sempre</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Ignora per 1 settimana</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Ignora per 1 mese</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Ignora per 3 mesi</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Ignora per 6 mesi</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Ignora per 1 anno</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Cerca online</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Disinstalla</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Vuoi davvero disinstallare {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Non sono stati restituiti altri dettagli.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Premi &quot;Analizza ora&quot; per rilevare le applicazioni installate e gli aggiornamenti disponibili.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Aggiorna tutto</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Cerca tra le app installate...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>App installate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizza ora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analisi in corso...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Analisi in corso, potrebbe richiedere alcuni secondi...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Analisi non riuscita: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Nessuna applicazione trovata. È normale sui sistemi diversi da Windows o se non è disponibile alcuna fonte di rilevamento.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Ultima analisi: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Aggiornamento...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; è stato aggiornato, ma il computer deve essere riavviato per completare l&apos;operazione. NON è stato riavviato automaticamente — riavvialo quando vuoi.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; è stato disinstallato, ma il computer deve essere riavviato per completare l&apos;operazione. NON è stato riavviato automaticamente — riavvialo quando vuoi.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Riavvio necessario</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Impossibile completare l&apos;aggiornamento di &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Disinstallazione non riuscita</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Impossibile completare la disinstallazione di &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Impossibile salvare le regole delle app ignorate:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n applicazione trovata | {1} da aggiornare</numerusform>
            <numerusform>%n applicazioni trovate | {1} da aggiornare</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Dipendenze mancanti</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Manca una dipendenza necessaria al funzionamento dell&apos;app. Vai in Impostazioni per installarla, altrimenti alcune funzioni (installazione, aggiornamento o rimozione di applicazioni) potrebbero non funzionare correttamente.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Aggiornamento avviato</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Aggiornamento di {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Disinstallazione avviata</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Disinstallazione di {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Analisi completata</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Mostra Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizza ora</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Aggiornamento di %n applicazione...</numerusform>
            <numerusform>Aggiornamento di %n applicazioni...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n applicazione trovata, {1} con una nuova versione disponibile.</numerusform>
            <numerusform>%n applicazioni trovate, {1} con una nuova versione disponibile.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Rilevato</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installazione...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Non sono stati restituiti altri dettagli.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installazione...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installata</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Riavvio necessario</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; è stato installato, ma il computer deve essere riavviato per completare l&apos;operazione. NON è stato riavviato automaticamente — riavvialo quando vuoi.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Installazione non riuscita</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Impossibile completare l&apos;installazione di &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Installa in modalità silenziosa</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Installa in modalità interattiva</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Cerca sul Web</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Rimuovi dai Preferiti</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Aggiungi ai Preferiti</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Dettagli - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Non disponibile</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Produttività &amp; ufficio</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Sviluppo</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafica &amp; design</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Comunicazione</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Utilità di sistema</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sicurezza &amp; privacy</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Giochi</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Compressione &amp; gestione file</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Messaggistica</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Condivisione file</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Cerca app</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Digita un nome e premi Cerca, oppure scegli una categoria qui sotto. Se un&apos;applicazione non risulta installata, vai in App installate o Dashboard ed esegui un&apos;analisi.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Cerca software...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Importa i preferiti da un file JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Esporta i preferiti in un file JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Ricerca in corso...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Ricerca in corso, potrebbe richiedere alcuni secondi...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Ricerca non riuscita: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Nessun risultato trovato. È normale sui sistemi diversi da Windows, se non è disponibile alcuna fonte di rilevamento o se la ricerca non ha trovato corrispondenze.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Importa preferiti</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Impossibile importare i preferiti: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Esporta preferiti</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Impossibile esportare i preferiti: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Preferiti esportati correttamente.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n applicazione preferita.</numerusform>
            <numerusform>%n applicazioni preferite.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n applicazione consigliata in questa categoria.</numerusform>
            <numerusform>%n applicazioni consigliate in questa categoria.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n risultato trovato.</numerusform>
            <numerusform>%n risultati trovati.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n nuovo preferito importato.</numerusform>
            <numerusform>%n nuovi preferiti importati.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Lingua dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automatica (lingua di sistema)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Gestori di pacchetti</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate funziona al meglio quando nel sistema sono installati entrambi i gestori di pacchetti.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Fonte principale</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Aggiorna stato</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Installa WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet verrà installato per l&apos;utente corrente con uno script PowerShell che usa solo fonti ufficiali Microsoft (non serve l&apos;approvazione dell&apos;amministratore). La finestra si chiude automaticamente al termine dell&apos;installazione. Lo script completo è riportato nei dettagli.

Vuoi continuare?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Installa Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Verrà eseguito il comando di installazione ufficiale di Chocolatey in una sessione di PowerShell con privilegi elevati (Windows chiederà l&apos;approvazione dell&apos;amministratore):

{0}

Vuoi continuare?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Impossibile avviare l&apos;installazione. Questa funzione richiede Windows; se usi Windows, è possibile che la richiesta del Controllo dell&apos;account utente sia stata rifiutata.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>L&apos;installazione è terminata, ma {0} non è stato rilevato. Prova a disconnetterti da Windows e ad accedere di nuovo, quindi fai clic su &quot;Aggiorna stato&quot;.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Comportamento</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Modalità di installazione</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silenziosa</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interattiva</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>La modalità Silenziosa installa e aggiorna senza mostrare le schermate del programma di installazione; la modalità Interattiva mostra la procedura guidata di installazione predefinita del programma.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Cerca aggiornamenti all&apos;avvio</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Verifica la presenza di nuove versioni di Tarvello Keelgate all&apos;avvio</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Esegui sempre con privilegi di amministratore</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Molte operazioni (installazione, aggiornamento o rimozione di applicazioni) richiedono privilegi di amministratore. La modifica avrà effetto al prossimo avvio dell&apos;app.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostra notifiche</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Abilita il log di debug</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostra log</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Cancella log</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Il file di log non esiste ancora.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Impossibile aprire il file di log.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Log cancellato.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Impossibile cancellare il file di log.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Elementi ignorati</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Nessun elemento ignorato.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Impossibile salvare le impostazioni:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Impossibile salvare le regole delle app ignorate:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>L&apos;installazione è terminata, ma Tarvello Keelgate non è riuscito a verificare se {0} ora è installato. Fai clic su &quot;Aggiorna stato&quot; per verificarlo di nuovo.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>App installate</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Cerca app</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>File delle impostazioni illeggibile</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Non è stato possibile leggere il file delle impostazioni, quindi vengono usate le impostazioni predefinite. Il suo contenuto è stato conservato in:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>File dei preferiti illeggibile</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Non è stato possibile leggere il file dei preferiti, quindi l&apos;elenco dei preferiti è vuoto. Il suo contenuto è stato conservato in:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Avvio non riuscito</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>Impossibile avviare {0}:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} è già in esecuzione. Non è stato possibile portare la sua finestra in primo piano: aprila dall&apos;area di notifica.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Dona ora</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate è gratuito al 100% e, come tutto il software Tarvello, è sviluppato mettendo al primo posto la sicurezza e la privacy degli utenti. Vive solo grazie alle donazioni. Se ti piace questo progetto, sostienine lo sviluppo con una donazione.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Versione attuale: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Verifica in corso...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Impossibile verificare la presenza di aggiornamenti.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Ultima versione: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Stai usando la versione più recente.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Download in corso...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Download non riuscito. Riprova.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Aggiornamento scaricato e pronto per l&apos;installazione.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installa aggiornamento</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Impossibile avviare il programma di installazione.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Stato aggiornamenti</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aggiornate</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Da aggiornare</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Versione installata</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Ultima versione</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Azione</translation>
    </message>
</context>
</TS>
