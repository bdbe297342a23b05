<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>不明な発行元</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>アンインストール中...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストール中...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>新しいバージョンがあります</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>最新</translation>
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
        <translation>情報なし</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>詳細 - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>インストール済みのバージョン</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>インストール日</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web サイト</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>システム レジストリ</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>「今すぐスキャン」を押すと、システムの概要が表示されます。</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>検出されたアプリ</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>最新</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>利用可能な更新</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>検出元</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>今すぐスキャン</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>スキャン中...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>スキャン中です。数秒かかる場合があります...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>スキャンに失敗しました: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>アプリケーションが見つかりませんでした。Windows 以外のシステムの場合や、利用できる検出元がない場合は、この結果になります。</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>概要を更新しました。</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>最終スキャン: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>無視中</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>バージョン {0} を無視</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>常に無視</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>{0} まで無視</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>バージョン {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>このアプリについて</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate は、ハイブリッド検出システム (Windows レジストリ、WinGet、Chocolatey) を使ってシステムにインストールされているアプリケーションを検出し、新しいバージョンが利用可能になるとお知らせします。</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Web サイトにアクセス</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>リリース ノート</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>プロジェクトを支援</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>更新 (サイレント)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>更新 (対話型)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>アンインストール (サイレント)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>アンインストール (対話型)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>開発元</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>名前 + バージョン</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>開発元 + 名前 + バージョン</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>インストール先を開く</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Web サイトを開く</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>このバージョンのみ無視</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>常に無視</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>1 週間無視</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>1 か月間無視</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>3 か月間無視</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>6 か月間無視</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>1 年間無視</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>オンラインで検索</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>アンインストール</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>{0} をアンインストールしますか?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>詳細情報は返されませんでした。</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>「今すぐスキャン」を押すと、インストールされているアプリケーションと利用可能な更新を検出します。</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>すべて更新</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>インストール済みアプリを検索...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>インストール済みアプリ</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>今すぐスキャン</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>スキャン中...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>スキャン中です。数秒かかる場合があります...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>スキャンに失敗しました: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>アプリケーションが見つかりませんでした。Windows 以外のシステムの場合や、利用できる検出元がない場合は、この結果になります。</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>最終スキャン: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>「{0}」を更新しましたが、処理を完了するにはコンピューターの再起動が必要です。自動的には再起動されていません。準備ができたら再起動してください。</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>「{0}」をアンインストールしましたが、処理を完了するにはコンピューターの再起動が必要です。自動的には再起動されていません。準備ができたら再起動してください。</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>再起動が必要です</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新に失敗しました</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>「{0}」の更新を完了できませんでした。

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>アンインストールに失敗しました</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>「{0}」のアンインストールを完了できませんでした。

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>無視ルールを保存できませんでした:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>アプリケーション %n 個 | 更新対象 {1} 個</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>依存関係が不足しています</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>アプリの動作に必要な依存関係が見つかりません。「設定」からインストールしてください。インストールしないと、一部の機能 (アプリケーションのインストール、更新、削除) が正しく動作しない可能性があります。</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>更新を開始しました</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>{0} を更新しています...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>アンインストールを開始しました</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>{0} をアンインストールしています...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>スキャンが完了しました</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Keelgate を表示</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>今すぐスキャン</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>%n 個のアプリケーションを更新しています...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n 個のアプリケーションが見つかりました。{1} 個に新しいバージョンがあります。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>検出済み</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストール中...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>詳細情報は返されませんでした。</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>インストール中...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>再起動が必要です</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>「{0}」をインストールしましたが、処理を完了するにはコンピューターの再起動が必要です。自動的には再起動されていません。準備ができたら再起動してください。</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>インストールに失敗しました</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>「{0}」のインストールを完了できませんでした。

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>インストール (サイレント)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>インストール (対話型)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Web で検索</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>詳細 - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web サイト</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>情報なし</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>ブラウザー</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>生産性・オフィス</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>開発</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>マルチメディア</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>グラフィック・デザイン</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>コミュニケーション</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>システム ユーティリティ</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>セキュリティ・プライバシー</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>圧縮・ファイル管理</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>メッセージング</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>インターネット</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>ファイル共有</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>アプリを検索</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>名前を入力して「検索」を押すか、下のカテゴリを選んでください。インストール済みと表示されないアプリケーションがある場合は、「インストール済み」または「ダッシュボード」でスキャンを実行してください。</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>ソフトウェアを検索...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>JSON ファイルからお気に入りをインポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>お気に入りを JSON ファイルにエクスポート</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>検索中...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>検索中です。数秒かかる場合があります...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>検索に失敗しました: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>結果が見つかりませんでした。Windows 以外のシステムの場合、利用できる検出元がない場合、または検索に一致するものがない場合は、この結果になります。</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>お気に入りのインポート</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>お気に入りをインポートできませんでした: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>お気に入りのエクスポート</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>お気に入りをエクスポートできませんでした: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>お気に入りをエクスポートしました。</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>お気に入りのアプリケーション: %n 個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>このカテゴリのおすすめアプリケーション: %n 個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n 件の結果が見つかりました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n 件の新しいお気に入りをインポートしました。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>自動 (システムの言語)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>パッケージ マネージャー</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate は、両方のパッケージ マネージャーがシステムにインストールされているときに最もよく機能します。</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>優先ソース</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>状態を更新</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>WinGet をインストール</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet は、Microsoft の公式ソースのみを使用する PowerShell スクリプトで現在のユーザー用にインストールされます (管理者の承認は不要です)。インストールが完了すると、ウィンドウは自動的に閉じます。スクリプトの全文は詳細に表示されます。

続行しますか?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Chocolatey をインストール</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>管理者特権の PowerShell セッションで Chocolatey の公式インストール コマンドを実行します (Windows が管理者の承認を求めます):

{0}

続行しますか?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>インストールを開始できませんでした。この機能には Windows が必要です。Windows を使用している場合は、UAC の確認が拒否された可能性があります。</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>インストールは完了しましたが、{0} が検出されませんでした。Windows からサインアウトして再度サインインしてから、「状態を更新」をクリックしてください。</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>インストール モード</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>サイレント</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>対話型</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>サイレントでは、インストーラー独自の画面を表示せずにインストールと更新を行います。対話型では、プログラム標準のセットアップ ウィザードを表示します。</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>起動時に更新をスキャンする</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>起動時に Tarvello Keelgate の新しいバージョンを確認する</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>常に管理者権限で実行する</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>多くの操作 (アプリケーションのインストール、更新、削除) には管理者権限が必要です。この設定は、次回アプリを起動したときに有効になります。</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>通知を表示する</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>デバッグ ログを有効にする</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>ログを消去</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>ログ ファイルはまだありません。</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>ログ ファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>ログを消去しました。</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>ログ ファイルを消去できませんでした。</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>無視した項目</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>無視した項目はありません。</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>設定を保存できませんでした:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>無視ルールを保存できませんでした:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>インストールは完了しましたが、Tarvello Keelgate は {0} がインストールされたかどうかを確認できませんでした。「状態を更新」をクリックして、もう一度確認してください。</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>アプリを検索</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>設定ファイルを読み込めません</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>設定ファイルを読み込めなかったため、既定の設定を使用します。ファイルの内容は次の場所に保存されています:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>お気に入りファイルを読み込めません</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>お気に入りファイルを読み込めなかったため、お気に入りの一覧は空です。ファイルの内容は次の場所に保存されています:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>起動に失敗しました</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} を起動できませんでした:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} はすでに実行中です。ウィンドウを前面に表示できませんでした。通知領域から開いてください。</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>今すぐ寄付</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate は 100% 無料です。すべての Tarvello ソフトウェアと同じく、ユーザーのセキュリティとプライバシーを最優先に開発されています。このプロジェクトは寄付だけに支えられています。気に入っていただけたら、寄付で開発を支援してください。</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>更新の確認</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>現在のバージョン: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>確認中...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>更新を確認できませんでした。</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>最新バージョン: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>今すぐ更新</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>最新バージョンを使用しています。</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>ダウンロードに失敗しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>更新をダウンロードしました。インストールの準備ができています。</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>更新をインストール</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>インストーラーを起動できませんでした。</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>更新の状態</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>最新</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>利用可能な更新</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>インストール済みバージョン</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>最新バージョン</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
</context>
</TS>
