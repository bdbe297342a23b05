<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} applications found | {1} to update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating {0} applications...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} applications found, {1} with a new version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Development</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} favorite applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} recommended applications in this category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} results found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{0} new favorites imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
