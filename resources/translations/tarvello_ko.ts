<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>알 수 없는 게시자</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>제거 중...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치 중...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>새 버전 사용 가능</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>정보 없음</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>세부 정보 - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>설치된 버전</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>설치 날짜</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>로드 중...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>웹 사이트</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>시스템 레지스트리</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>&quot;지금 스캔&quot;을 눌러 시스템 개요를 확인하세요.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>찾은 응용 프로그램</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>업데이트 있음</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>감지 소스</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>대시보드</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>지금 스캔</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>스캔 중...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>스캔 중입니다. 몇 초 정도 걸릴 수 있습니다...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>스캔 실패: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>응용 프로그램을 찾지 못했습니다. Windows가 아닌 시스템이거나 사용 가능한 감지 소스가 없으면 이렇게 표시됩니다.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>개요를 업데이트했습니다.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>마지막 스캔: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>무시됨</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>버전 {0} 무시됨</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>항상 무시</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>{0}까지 무시</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>버전 {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>프로그램 정보</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate는 하이브리드 감지 시스템(Windows 레지스트리, WinGet, Chocolatey)을 사용하여 시스템에 설치된 응용 프로그램을 검색하고, 새 버전이 나오면 알려 줍니다.</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>웹 사이트 방문</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>릴리스 정보</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>프로젝트 후원</translation>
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
        <translation>업데이트(무인)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>업데이트(대화형)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>제거(무인)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>제거(대화형)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>개발자</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>이름 + 버전</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>개발자 + 이름 + 버전</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>설치 위치 열기</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>웹 사이트로 이동</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>이 버전만 무시</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>항상 무시</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>1주 동안 무시</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>1개월 동안 무시</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>3개월 동안 무시</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>6개월 동안 무시</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>1년 동안 무시</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>온라인 검색</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>세부 정보</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>{0}을(를) 제거하시겠습니까?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>추가 세부 정보가 반환되지 않았습니다.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>&quot;지금 스캔&quot;을 눌러 설치된 응용 프로그램과 사용 가능한 업데이트를 감지하세요.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>모두 업데이트</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>설치된 앱 검색...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>설치된 앱</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>지금 스캔</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>스캔 중...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>스캔 중입니다. 몇 초 정도 걸릴 수 있습니다...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>스캔 실패: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>응용 프로그램을 찾지 못했습니다. Windows가 아닌 시스템이거나 사용 가능한 감지 소스가 없으면 이렇게 표시됩니다.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>마지막 스캔: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>업데이트 중...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot;이(가) 업데이트되었지만 작업을 완료하려면 컴퓨터를 다시 시작해야 합니다. 컴퓨터는 자동으로 다시 시작되지 않았습니다. 준비가 되면 다시 시작하세요.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot;이(가) 제거되었지만 작업을 완료하려면 컴퓨터를 다시 시작해야 합니다. 컴퓨터는 자동으로 다시 시작되지 않았습니다. 준비가 되면 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>다시 시작 필요</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>업데이트 실패</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot;의 업데이트를 완료할 수 없습니다.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>제거 실패</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot;의 제거를 완료할 수 없습니다.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>무시 규칙을 저장할 수 없습니다:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>응용 프로그램 %n개 | 업데이트 {1}개</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>종속성 누락</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>앱 작동에 필요한 종속성이 없습니다. 설정으로 이동하여 설치하세요. 그렇지 않으면 일부 기능(응용 프로그램 설치, 업데이트 또는 제거)이 올바르게 작동하지 않을 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>업데이트 시작됨</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>{0} 업데이트 중...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>제거 시작됨</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>{0} 제거 중...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>스캔 완료</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Keelgate 표시</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>지금 스캔</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>응용 프로그램 %n개 업데이트 중...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>응용 프로그램 %n개를 찾았으며 그중 {1}개에 새 버전이 있습니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>감지됨</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치 중...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>추가 세부 정보가 반환되지 않았습니다.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>설치 중...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>다시 시작 필요</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot;이(가) 설치되었지만 작업을 완료하려면 컴퓨터를 다시 시작해야 합니다. 컴퓨터는 자동으로 다시 시작되지 않았습니다. 준비가 되면 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>설치 실패</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot;의 설치를 완료할 수 없습니다.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>설치(무인)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>설치(대화형)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>웹에서 검색</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>즐겨찾기에서 제거</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>세부 정보</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>세부 정보 - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>로드 중...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>웹 사이트</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>정보 없음</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>브라우저</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>생산성 및 오피스</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>개발</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>멀티미디어</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>그래픽 및 디자인</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>커뮤니케이션</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>시스템 유틸리티</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>보안 및 개인 정보</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>게임</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>압축 및 파일 관리</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>메시징</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>인터넷</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>파일 공유</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>앱 검색</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>이름을 입력하고 검색을 누르거나 아래에서 범주를 선택하세요. 응용 프로그램이 설치됨으로 표시되지 않으면 설치된 앱 또는 대시보드로 이동하여 스캔을 실행하세요.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>소프트웨어 검색...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>JSON 파일에서 즐겨찾기 가져오기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>즐겨찾기를 JSON 파일로 내보내기</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>검색 중...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>검색 중입니다. 몇 초 정도 걸릴 수 있습니다...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>검색 실패: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>결과를 찾지 못했습니다. Windows가 아닌 시스템이거나, 사용 가능한 감지 소스가 없거나, 검색과 일치하는 항목이 없으면 이렇게 표시됩니다.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>즐겨찾기 가져오기</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>즐겨찾기를 가져올 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>즐겨찾기 내보내기</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>즐겨찾기를 내보낼 수 없습니다: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>즐겨찾기를 내보냈습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>즐겨찾는 응용 프로그램 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>이 범주의 추천 응용 프로그램 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>결과 %n개를 찾았습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>새 즐겨찾기 %n개를 가져왔습니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>인터페이스 언어</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>자동(시스템 언어)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>패키지 관리자</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate는 두 패키지 관리자가 모두 시스템에 설치되어 있을 때 가장 잘 작동합니다.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>기본 소스</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>상태 새로 고침</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>WinGet 설치</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet은 Microsoft 공식 소스만 사용하는 PowerShell 스크립트로 현재 사용자에게 설치됩니다(관리자 승인 필요 없음). 설치가 완료되면 창이 자동으로 닫힙니다. 전체 스크립트는 &apos;자세한 정보 표시...&apos; 버튼을 누르면 볼 수 있습니다.

계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Chocolatey 설치</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>관리자 권한 PowerShell 세션에서 Chocolatey의 공식 설치 명령을 실행합니다(Windows에서 관리자 승인을 요청합니다).

{0}

계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>설치를 시작할 수 없습니다. 이 기능에는 Windows가 필요합니다. Windows를 사용 중이라면 UAC 확인 창에서 거부했을 수 있습니다.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>설치가 완료되었지만 {0}이(가) 감지되지 않았습니다. Windows에서 로그아웃했다가 다시 로그인한 다음 &quot;상태 새로 고침&quot;을 클릭하세요.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>설치 모드</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>무인</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>대화형</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>무인 모드는 설치 프로그램 자체 화면을 표시하지 않고 설치 및 업데이트합니다. 대화형 모드는 프로그램의 기본 설치 마법사를 표시합니다.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>시작 시 업데이트 검색</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>시작 시 Tarvello Keelgate 새 버전 확인</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>항상 관리자 권한으로 실행</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>많은 작업(응용 프로그램 설치, 업데이트 또는 제거)에는 관리자 권한이 필요합니다. 이 설정은 다음에 앱을 시작할 때 적용됩니다.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>알림 표시</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>디버그 로깅 사용</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>로그 지우기</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>로그 파일이 아직 없습니다.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>로그 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>로그를 지웠습니다.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>로그 파일을 지울 수 없습니다.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>무시된 항목</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>무시된 항목이 없습니다.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>설정을 저장할 수 없습니다.
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>무시 규칙을 저장할 수 없습니다:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>설치가 완료되었지만 Tarvello Keelgate에서 {0}이(가) 이제 설치되었는지 확인하지 못했습니다. &quot;상태 새로 고침&quot;을 클릭하여 다시 확인하세요.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>대시보드</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>설치된 앱</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>앱 검색</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>정보</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>설정 파일을 읽을 수 없음</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>설정 파일을 읽을 수 없어 기본 설정을 사용합니다. 파일 내용은 다음 위치에 보관되었습니다:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>즐겨찾기 파일을 읽을 수 없음</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>즐겨찾기 파일을 읽을 수 없어 즐겨찾기 목록이 비어 있습니다. 파일 내용은 다음 위치에 보관되었습니다:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>시작 실패</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0}을(를) 시작할 수 없습니다:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0}이(가) 이미 실행 중입니다. 창을 앞으로 가져올 수 없습니다. 알림 영역에서 여세요.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>지금 후원하기</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate는 100% 무료이며, 모든 Tarvello 소프트웨어와 마찬가지로 사용자의 보안과 개인 정보 보호를 최우선으로 하여 만들어졌습니다. 이 프로젝트는 오직 후원으로 유지됩니다. 이 프로젝트가 마음에 드신다면 후원으로 개발을 지원해 주세요.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>현재 버전: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>확인 중...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>업데이트를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>최신 버전: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>지금 업데이트</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>최신 버전을 사용하고 있습니다.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>다운로드 중...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>다운로드하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>업데이트를 다운로드했으며 설치할 준비가 되었습니다.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>업데이트 설치</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>설치 프로그램을 시작할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>업데이트 상태</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>최신 상태</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>업데이트 있음</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>설치된 버전</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>최신 버전</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>작업</translation>
    </message>
</context>
</TS>
