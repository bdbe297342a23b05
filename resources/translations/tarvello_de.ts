<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Unbekannter Herausgeber</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Wird deinstalliert...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Neue Version verfügbar</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Details - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Installierte Version</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Installationsdatum</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Systemregistrierung</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Klicken Sie auf „Jetzt scannen“, um eine Übersicht über Ihr System zu erhalten.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Gefundene Anwendungen</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Updates verfügbar</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Erkannt durch</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Jetzt scannen</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Wird gescannt...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Scan läuft, dies kann einige Sekunden dauern...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Scan fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Keine Anwendungen gefunden. Das ist auf Systemen ohne Windows zu erwarten oder wenn keine Erkennungsquelle verfügbar ist.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Übersicht aktualisiert.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Letzter Scan: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignoriert</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Version {0} ignoriert</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Dauerhaft ignoriert</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignoriert bis {0}</translation>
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
        <translation>Version {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate durchsucht Ihr System nach installierten Anwendungen und informiert Sie, wenn eine neuere Version verfügbar ist. Dazu nutzt es ein hybrides Erkennungssystem (Windows-Registrierung, WinGet und Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Projekt unterstützen</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Im Hintergrund aktualisieren</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Interaktiv aktualisieren</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Im Hintergrund deinstallieren</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Interaktiv deinstallieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Name + Version</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Entwickler + Name + Version</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Installationsort öffnen</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Website aufrufen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Nur diese Version ignorieren</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Dauerhaft ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Für 1 Woche ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Für 1 Monat ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Für 3 Monate ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Für 6 Monate ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Für 1 Jahr ignorieren</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Online suchen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Möchten Sie {0} wirklich deinstallieren?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Es wurden keine weiteren Details zurückgegeben.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Klicken Sie auf „Jetzt scannen“, um installierte Anwendungen und verfügbare Updates zu erkennen.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Installierte Apps durchsuchen...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Installierte Apps</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Jetzt scannen</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Wird gescannt...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Scan läuft, dies kann einige Sekunden dauern...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Scan fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Keine Anwendungen gefunden. Das ist auf Systemen ohne Windows zu erwarten oder wenn keine Erkennungsquelle verfügbar ist.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Letzter Scan: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>„{0}“ wurde aktualisiert, aber Ihr Computer muss neu gestartet werden, um den Vorgang abzuschließen. Er wurde NICHT automatisch neu gestartet — bitte starten Sie ihn neu, sobald es Ihnen passt.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>„{0}“ wurde deinstalliert, aber Ihr Computer muss neu gestartet werden, um den Vorgang abzuschließen. Er wurde NICHT automatisch neu gestartet — bitte starten Sie ihn neu, sobald es Ihnen passt.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Neustart erforderlich</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Die Aktualisierung von „{0}“ konnte nicht abgeschlossen werden.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Deinstallation fehlgeschlagen</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Die Deinstallation von „{0}“ konnte nicht abgeschlossen werden.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Die Ignorierregeln konnten nicht gespeichert werden:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n Anwendung gefunden | {1} zu aktualisieren</numerusform>
            <numerusform>%n Anwendungen gefunden | {1} zu aktualisieren</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Fehlende Abhängigkeiten</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Eine Abhängigkeit, die für den Betrieb der App erforderlich ist, fehlt. Öffnen Sie die Einstellungen, um sie zu installieren. Andernfalls funktionieren einige Vorgänge (Installieren, Aktualisieren oder Entfernen von Anwendungen) möglicherweise nicht richtig.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Aktualisierung gestartet</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>{0} wird aktualisiert...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Deinstallation gestartet</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>{0} wird deinstalliert...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Scan abgeschlossen</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Keelgate anzeigen</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Jetzt scannen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>%n Anwendung wird aktualisiert...</numerusform>
            <numerusform>%n Anwendungen werden aktualisiert...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n Anwendung gefunden, für {1} ist eine neue Version verfügbar.</numerusform>
            <numerusform>%n Anwendungen gefunden, für {1} ist eine neue Version verfügbar.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Erkannt</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Wird installiert...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Es wurden keine weiteren Details zurückgegeben.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Neustart erforderlich</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>„{0}“ wurde installiert, aber Ihr Computer muss neu gestartet werden, um den Vorgang abzuschließen. Er wurde NICHT automatisch neu gestartet — bitte starten Sie ihn neu, sobald es Ihnen passt.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Installation fehlgeschlagen</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Die Installation von „{0}“ konnte nicht abgeschlossen werden.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Im Hintergrund installieren</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Interaktiv installieren</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Im Web suchen</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Details - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Produktivität &amp; Office</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Entwicklung</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafik &amp; Design</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Kommunikation</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Systemprogramme</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sicherheit &amp; Datenschutz</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Komprimierung &amp; Dateiverwaltung</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Messenger</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Filesharing</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Apps suchen</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Geben Sie einen Namen ein und klicken Sie auf „Suchen“, oder wählen Sie unten eine Kategorie aus. Wenn eine Anwendung nicht als installiert angezeigt wird, öffnen Sie „Installierte Apps“ oder „Dashboard“ und führen Sie einen Scan durch.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Nach Software suchen...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Favoriten aus einer JSON-Datei importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Favoriten in eine JSON-Datei exportieren</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Wird gesucht...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Suche läuft, dies kann einige Sekunden dauern...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Suche fehlgeschlagen: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Keine Ergebnisse gefunden. Das ist auf Systemen ohne Windows zu erwarten, wenn keine Erkennungsquelle verfügbar ist oder wenn nichts zu Ihrer Suche passt.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Favoriten importieren</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Die Favoriten konnten nicht importiert werden: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Favoriten exportieren</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Die Favoriten konnten nicht exportiert werden: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Favoriten erfolgreich exportiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n Anwendung in den Favoriten.</numerusform>
            <numerusform>%n Anwendungen in den Favoriten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n empfohlene Anwendung in dieser Kategorie.</numerusform>
            <numerusform>%n empfohlene Anwendungen in dieser Kategorie.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n Ergebnis gefunden.</numerusform>
            <numerusform>%n Ergebnisse gefunden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n neuer Favorit importiert.</numerusform>
            <numerusform>%n neue Favoriten importiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Sprache der Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automatisch (Systemsprache)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Paketmanager</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate funktioniert am besten, wenn beide Paketmanager auf Ihrem System installiert sind.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Primäre Quelle</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Status aktualisieren</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>WinGet installieren</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet wird für den aktuellen Benutzer mit einem PowerShell-Skript installiert, das ausschließlich offizielle Quellen von Microsoft verwendet (keine Administratorgenehmigung erforderlich). Das Fenster wird nach Abschluss der Installation automatisch geschlossen. Das vollständige Skript finden Sie in den Details.

Fortfahren?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Chocolatey installieren</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Dadurch wird der offizielle Installationsbefehl von Chocolatey in einer PowerShell-Sitzung mit erhöhten Rechten ausgeführt (Windows fragt nach einer Administratorgenehmigung):

{0}

Fortfahren?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Die Installation konnte nicht gestartet werden. Diese Funktion erfordert Windows. Wenn Sie Windows verwenden, wurde die Abfrage der Benutzerkontensteuerung möglicherweise abgelehnt.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>Die Installation ist abgeschlossen, aber {0} wurde nicht erkannt. Melden Sie sich von Windows ab und wieder an, und klicken Sie dann auf „Status aktualisieren“.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Installationsmodus</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Im Hintergrund</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interaktiv</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>Im Modus „Im Hintergrund“ wird installiert und aktualisiert, ohne die Fenster des Installationsprogramms anzuzeigen; „Interaktiv“ zeigt den standardmäßigen Setup-Assistenten des Programms.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Beim Start nach neuen Versionen von Tarvello Keelgate suchen</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Immer mit Administratorrechten ausführen</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Viele Aktionen (Installieren, Aktualisieren oder Entfernen von Anwendungen) erfordern Administratorrechte. Die Änderung wird beim nächsten Start der App wirksam.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Benachrichtigungen anzeigen</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Debugprotokollierung aktivieren</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Die Protokolldatei ist noch nicht vorhanden.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Die Protokolldatei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Protokoll geleert.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Die Protokolldatei konnte nicht geleert werden.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Ignorierte Elemente</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Keine ignorierten Elemente.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Die Ignorierregeln konnten nicht gespeichert werden:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>Die Installation ist abgeschlossen, aber Tarvello Keelgate konnte nicht prüfen, ob {0} jetzt installiert ist. Klicken Sie auf „Status aktualisieren“, um es erneut zu prüfen.</translation>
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
        <translation>Installierte Apps</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Apps suchen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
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
        <translation>Einstellungsdatei nicht lesbar</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden, daher werden die Standardeinstellungen verwendet. Ihr Inhalt wurde aufbewahrt unter:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Favoritendatei nicht lesbar</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Die Favoritendatei konnte nicht gelesen werden, daher ist die Favoritenliste leer. Ihr Inhalt wurde aufbewahrt unter:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Start fehlgeschlagen</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} konnte nicht gestartet werden:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} läuft bereits. Sein Fenster konnte nicht in den Vordergrund geholt werden: Öffnen Sie es über den Infobereich.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Jetzt spenden</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate ist zu 100&#xa0;% kostenlos und wurde – wie alle Programme von Tarvello – mit der Sicherheit und dem Datenschutz der Nutzer als oberster Priorität entwickelt. Es lebt allein von Spenden. Wenn Ihnen dieses Projekt gefällt, unterstützen Sie seine Entwicklung mit einer Spende.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Aktuelle Version: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Es konnte nicht nach Updates gesucht werden.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Neueste Version: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Sie verwenden die neueste Version.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Download fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Update heruntergeladen und bereit zur Installation.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Update installieren</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Das Installationsprogramm konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Update-Status</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Zu aktualisieren</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Installierte Version</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Neueste Version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
</context>
</TS>
