<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>未知发布者</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>正在卸载...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>有新版本可用</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>暂无</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>详细信息 - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>已安装版本</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>安装日期</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>系统注册表</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>按“立即扫描”获取系统概览。</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>找到的应用程序</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>检测来源</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>仪表板</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>立即扫描</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在扫描...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>正在扫描，可能需要几秒钟...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>扫描失败：{0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>未找到应用程序。在非 Windows 系统上，或没有可用的检测来源时，这属于正常情况。</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>概览已更新。</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>上次扫描：{0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>已忽略版本 {0}</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>永久忽略</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>忽略至 {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>版本 {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate 会通过混合检测系统（Windows 注册表、WinGet 和 Chocolatey）扫描系统中已安装的应用程序，并在有新版本可用时通知您。</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>访问网站</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>发行说明</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>支持本项目</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello。保留所有权利。</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>更新（静默）</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>更新（交互式）</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>卸载（静默）</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>卸载（交互式）</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>开发者</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>名称 + 版本</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>开发者 + 名称 + 版本</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>打开安装位置</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>转到网站</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>仅忽略此版本</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>永久忽略</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>忽略 1 周</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>忽略 1 个月</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>忽略 3 个月</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>忽略 6 个月</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>忽略 1 年</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>在线搜索</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>确定要卸载 {0} 吗？</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>未返回更多详细信息。</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>按“立即扫描”检测已安装的应用程序和可用更新。</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>全部更新</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>搜索已安装的应用...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>已安装的应用</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>立即扫描</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在扫描...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>正在扫描，可能需要几秒钟...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>扫描失败：{0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>未找到应用程序。在非 Windows 系统上，或没有可用的检测来源时，这属于正常情况。</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>上次扫描：{0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>正在更新...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>“{0}”已更新，但需要重新启动计算机才能完成该过程。计算机未自动重新启动，请在方便时重新启动。</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>“{0}”已卸载，但需要重新启动计算机才能完成该过程。计算机未自动重新启动，请在方便时重新启动。</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>需要重新启动</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新失败</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>无法完成“{0}”的更新。

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>卸载失败</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>无法完成“{0}”的卸载。

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>无法保存忽略规则：
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>找到 %n 个应用程序 | {1} 个待更新</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>缺少依赖项</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>缺少应用运行所需的依赖项。请前往“设置”进行安装，否则某些功能（安装、更新或删除应用程序）可能无法正常工作。</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>已开始更新</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>正在更新 {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>已开始卸载</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>正在卸载 {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>扫描完成</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>显示 Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>立即扫描</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>正在更新 %n 个应用程序...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>找到 %n 个应用程序，其中 {1} 个有新版本可用。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>已检测到</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>未返回更多详细信息。</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>正在安装...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>已安装</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>需要重新启动</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>“{0}”已安装，但需要重新启动计算机才能完成该过程。计算机未自动重新启动，请在方便时重新启动。</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>安装失败</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>无法完成“{0}”的安装。

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>安装（静默）</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>安装（交互式）</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>在网上搜索</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>从收藏夹中移除</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>添加到收藏夹</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>详细信息 - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>暂无</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>收藏夹</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>浏览器</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>效率与办公</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>开发</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>多媒体</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>图形与设计</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>系统工具</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>安全与隐私</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>压缩与文件管理</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>即时通讯</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>互联网</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>文件共享</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>搜索应用</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>输入名称并按“搜索”，或在下方选择一个类别。如果某个应用程序未显示为已安装，请前往“已安装的应用”或“仪表板”运行扫描。</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>搜索软件...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>从 JSON 文件导入收藏夹</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>将收藏夹导出到 JSON 文件</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>正在搜索...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>正在搜索，可能需要几秒钟...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>搜索失败：{0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>未找到结果。在非 Windows 系统上、没有可用的检测来源或没有与搜索匹配的内容时，这属于正常情况。</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>导入收藏夹</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>无法导入收藏夹：{0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>导出收藏夹</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>无法导出收藏夹：{0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>收藏夹导出成功。</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n 个收藏的应用程序。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>此类别中有 %n 个推荐的应用程序。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>找到 %n 个结果。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>已导入 %n 个新收藏。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>界面语言</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>自动（系统语言）</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>包管理器</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>系统中同时安装了这两个包管理器时，Tarvello Keelgate 的效果最佳。</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>主要来源</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>刷新状态</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>安装 WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>将使用仅依赖 Microsoft 官方来源的 PowerShell 脚本为当前用户安装 WinGet（无需管理员批准）。安装完成后窗口会自动关闭。完整脚本显示在详细信息中。

是否继续？</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>安装 Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>这将在提升权限的 PowerShell 会话中运行 Chocolatey 的官方安装命令（Windows 会请求管理员批准）：

{0}

是否继续？</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>无法启动安装。此功能需要 Windows；如果您使用的是 Windows，可能是 UAC 提示被拒绝了。</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>安装已完成，但未检测到 {0}。请尝试注销 Windows 后重新登录，然后单击“刷新状态”。</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>行为</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>安装模式</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>静默</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>交互式</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>静默模式在安装和更新时不显示安装程序自身的界面；交互式模式会显示程序默认的安装向导。</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>启动时扫描更新</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>启动时检查 Tarvello Keelgate 的新版本</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>始终以管理员权限运行</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>许多操作（安装、更新或删除应用程序）需要管理员权限。此设置将在下次启动应用时生效。</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>显示通知</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>启用调试日志</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>显示日志</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>清除日志</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>日志文件尚不存在。</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>无法打开日志文件。</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>日志已清除。</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>无法清除日志文件。</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>已忽略的项目</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>没有已忽略的项目。</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>无法保存设置：
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>无法保存忽略规则：
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>安装已完成，但 Tarvello Keelgate 无法检查 {0} 现在是否已安装。请单击“刷新状态”重新检查。</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>仪表板</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>已安装的应用</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>搜索应用</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>无法读取设置文件</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>无法读取设置文件，因此将使用默认设置。其内容已保存为：
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>无法读取收藏夹文件</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>无法读取收藏夹文件，因此收藏夹列表为空。其内容已保存为：
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>启动失败</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} 无法启动：
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} 已在运行。无法将其窗口切换到前台：请从通知区域打开它。</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>立即捐赠</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate 100% 免费，与所有 Tarvello 软件一样，始终将用户的安全和隐私放在首位。本项目完全依靠捐赠维持。如果您喜欢这个项目，欢迎通过捐赠支持它的开发。</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>当前版本：{0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在检查...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>无法检查更新。</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>最新版本：{0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>您使用的是最新版本。</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>正在下载...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>下载失败，请重试。</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>更新已下载，可以安装。</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>安装更新</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>无法启动安装程序。</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>更新状态</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>有可用更新</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>已安装版本</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>最新版本</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
</context>
</TS>
