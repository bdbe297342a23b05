<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Okänd utgivare</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Avinstallerar...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installerar...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Ny version finns</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Uppdatera</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Inte tillgängligt</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Information - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Installerad version</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Installationsdatum</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Läser in...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beskrivning</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webbplats</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Systemregistret</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Tryck på &quot;Skanna nu&quot; för att få en översikt över systemet.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Program som hittades</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuella</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Uppdateringar finns</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Identifierad av</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Översikt</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Skanna nu</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Skannar...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Skanning pågår, det kan ta några sekunder...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Skanningen misslyckades: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Inga program hittades. Det är väntat på system som inte är Windows eller om ingen identifieringskälla är tillgänglig.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Översikten har uppdaterats.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Senaste skanning: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignoreras</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Version {0} ignoreras</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Ignoreras för alltid</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignoreras till {0}</translation>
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
        <translation>Om</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate söker igenom systemet efter installerade program och meddelar dig när en nyare version finns, med ett hybridsystem för identifiering (Windows-registret, WinGet och Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Länkar</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Besök webbplatsen</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionsinformation</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Stöd projektet</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Med ensamrätt.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Uppdatera (tyst)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Uppdatera (interaktivt)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Avinstallera (tyst)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Avinstallera (interaktivt)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Utvecklare</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Namn + version</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Utvecklare + namn + version</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Öppna installationsplatsen</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Gå till webbplatsen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorera</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Ignorera endast den här versionen</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Ignorera för alltid</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Ignorera i 1 vecka</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Ignorera i 1 månad</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Ignorera i 3 månader</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Ignorera i 6 månader</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Ignorera i 1 år</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Sök online</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Avinstallera</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Vill du verkligen avinstallera {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Inga ytterligare uppgifter returnerades.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Tryck på &quot;Skanna nu&quot; för att identifiera installerade program och tillgängliga uppdateringar.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Uppdatera alla</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Sök bland installerade appar...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Installerade appar</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Skanna nu</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Skannar...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Skanning pågår, det kan ta några sekunder...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Skanningen misslyckades: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Inga program hittades. Det är väntat på system som inte är Windows eller om ingen identifieringskälla är tillgänglig.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Senaste skanning: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Uppdaterar...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; har uppdaterats, men datorn måste startas om för att slutföra processen. Den startades INTE om automatiskt — starta om den när du är redo.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; har avinstallerats, men datorn måste startas om för att slutföra processen. Den startades INTE om automatiskt — starta om den när du är redo.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Omstart krävs</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Uppdateringen misslyckades</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Uppdateringen av &quot;{0}&quot; kunde inte slutföras.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Avinstallationen misslyckades</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Avinstallationen av &quot;{0}&quot; kunde inte slutföras.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Ignoreringsreglerna kunde inte sparas:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n program hittades | {1} att uppdatera</numerusform>
            <numerusform>%n program hittades | {1} att uppdatera</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Beroenden saknas</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Ett beroende som appen behöver saknas. Gå till Inställningar och installera det, annars kanske vissa funktioner (installera, uppdatera eller ta bort program) inte fungerar som de ska.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Uppdateringen har startat</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Uppdaterar {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Avinstallationen har startat</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Avinstallerar {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Skanningen är klar</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Visa Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Skanna nu</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Uppdaterar %n program...</numerusform>
            <numerusform>Uppdaterar %n program...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n program hittades, {1} med en ny version tillgänglig.</numerusform>
            <numerusform>%n program hittades, {1} med en ny version tillgänglig.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Identifierad</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installera</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installerar...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Inga ytterligare uppgifter returnerades.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installerar...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installerad</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installera</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Omstart krävs</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; har installerats, men datorn måste startas om för att slutföra processen. Den startades INTE om automatiskt — starta om den när du är redo.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Installationen misslyckades</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Installationen av &quot;{0}&quot; kunde inte slutföras.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Installera (tyst)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Installera (interaktivt)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Sök på webben</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Ta bort från favoriter</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Lägg till i favoriter</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Information - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Läser in...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beskrivning</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webbplats</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Inte tillgängligt</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Favoriter</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Webbläsare</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Produktivitet och kontor</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Utveckling</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafik och design</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Kommunikation</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Systemverktyg</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Säkerhet och integritet</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Spel</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Komprimering och filhantering</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Meddelanden</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Fildelning</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Övrigt</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Sök appar</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Skriv ett namn och tryck på Sök, eller välj en kategori nedan. Om ett program inte visas som installerat går du till Installerade appar eller Översikt och kör en skanning.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Sök efter programvara...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importera</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Importera favoriter från en JSON-fil</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportera</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Exportera favoriter till en JSON-fil</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Söker...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Söker, det kan ta några sekunder...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Sökningen misslyckades: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Inga resultat hittades. Det är väntat på system som inte är Windows, om ingen identifieringskälla är tillgänglig eller om inget matchade sökningen.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Importera favoriter</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Det gick inte att importera favoriter: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Exportera favoriter</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Det gick inte att exportera favoriter: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Favoriterna har exporterats.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n favoritprogram.</numerusform>
            <numerusform>%n favoritprogram.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n rekommenderat program i den här kategorin.</numerusform>
            <numerusform>%n rekommenderade program i den här kategorin.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n resultat hittades.</numerusform>
            <numerusform>%n resultat hittades.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n ny favorit importerades.</numerusform>
            <numerusform>%n nya favoriter importerades.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Gränssnittsspråk</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automatiskt (systemspråk)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Pakethanterare</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate fungerar bäst när båda pakethanterarna är installerade i systemet.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Primär källa</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Uppdatera status</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Installera WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet installeras för den aktuella användaren med ett PowerShell-skript som bara använder officiella källor från Microsoft (inget administratörsgodkännande behövs). Fönstret stängs automatiskt när installationen är klar. Hela skriptet visas i detaljerna.

Vill du fortsätta?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Installera Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Chocolateys officiella installationskommando körs i en PowerShell-session med administratörsbehörighet (Windows ber om administratörsgodkännande):

{0}

Vill du fortsätta?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Det gick inte att starta installationen. Funktionen kräver Windows; om du använder Windows kan UAC-frågan ha avböjts.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>Installationen är klar, men {0} identifierades inte. Prova att logga ut från Windows och logga in igen och klicka sedan på &quot;Uppdatera status&quot;.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Beteende</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Installationsläge</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Tyst</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interaktiv</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>Tyst installerar och uppdaterar utan att visa installationsprogrammets egna fönster; Interaktiv visar programmets vanliga installationsguide.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Skanna efter uppdateringar vid start</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Sök efter nya versioner av Tarvello Keelgate vid start</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Kör alltid med administratörsbehörighet</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Många åtgärder (installera, uppdatera eller ta bort program) kräver administratörsbehörighet. Ändringen börjar gälla nästa gång appen startas.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Visa aviseringar</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Aktivera felsökningsloggning</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Visa logg</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Rensa logg</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Loggfilen finns inte än.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Det gick inte att öppna loggfilen.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Loggen har rensats.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Det gick inte att rensa loggfilen.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Ignorerade objekt</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Inga ignorerade objekt.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Det gick inte att spara inställningarna:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Ignoreringsreglerna kunde inte sparas:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>Installationen är klar, men Tarvello Keelgate kunde inte kontrollera om {0} nu är installerat. Klicka på &quot;Uppdatera status&quot; för att kontrollera igen.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Översikt</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Installerade appar</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Sök appar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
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
        <translation>Inställningsfilen går inte att läsa</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Inställningsfilen kunde inte läsas, så standardinställningarna används. Dess innehåll har sparats som:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Favoritfilen går inte att läsa</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Favoritfilen kunde inte läsas, så favoritlistan är tom. Dess innehåll har sparats som:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Det gick inte att starta</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} kunde inte starta:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} körs redan. Dess fönster kunde inte tas fram: öppna det från meddelandefältet.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Donera nu</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate är 100 % gratis och byggd – som all programvara från Tarvello – med användarnas säkerhet och integritet som högsta prioritet. Projektet lever bara tack vare donationer. Om du gillar projektet kan du stödja utvecklingen med en donation.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Sök efter uppdateringar</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Aktuell version: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Kontrollerar...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Det gick inte att söka efter uppdateringar.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Senaste version: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Uppdatera nu</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Du använder den senaste versionen.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Laddar ned...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Nedladdningen misslyckades. Försök igen.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Uppdateringen har laddats ned och är klar att installeras.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installera uppdateringen</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Det gick inte att starta installationsprogrammet.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Uppdateringsstatus</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuella</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Uppdateringar finns</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Installerad version</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Senaste version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Åtgärd</translation>
    </message>
</context>
</TS>
