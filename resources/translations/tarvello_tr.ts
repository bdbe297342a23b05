<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Bilinmeyen yayımcı</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Kaldırılıyor...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Yükleniyor...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Yeni sürüm var</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Güncel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Güncelle</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Mevcut değil</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Ayrıntılar - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Yüklü sürüm</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Yükleme tarihi</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Alınıyor...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Açıklama</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web sitesi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Sistem Kayıt Defteri</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Sisteminize genel bir bakış için &quot;Şimdi tara&quot; düğmesine basın.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Bulunan uygulamalar</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Güncel</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Güncelleme var</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Algılayan kaynak</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Pano</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Şimdi tara</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Taranıyor...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Tarama sürüyor, bu birkaç saniye sürebilir...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Tarama başarısız oldu: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Uygulama bulunamadı. Windows dışındaki sistemlerde veya kullanılabilir bir algılama kaynağı yoksa bu beklenen bir durumdur.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Genel bakış güncellendi.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Son tarama: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Listeden çıkar</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Yoksayılıyor</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>{0} sürümü yoksayılıyor</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Her zaman yoksayılıyor</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>{0} tarihine kadar yoksayılıyor</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Sürüm {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate, karma bir algılama sistemi (Windows Kayıt Defteri, WinGet ve Chocolatey) kullanarak sisteminizdeki yüklü uygulamaları tarar ve daha yeni bir sürüm çıktığında size haber verir.</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Bağlantılar</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Web sitesini ziyaret et</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Sürüm notları</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Projeyi destekle</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Tüm hakları saklıdır.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Güncelle (sessiz)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Güncelle (etkileşimli)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Kaldır (sessiz)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Kaldır (etkileşimli)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Geliştirici</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Ad + sürüm</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Geliştirici + ad + sürüm</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Yükleme konumunu aç</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Web sitesine git</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Yoksay</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Yalnızca bu sürümü yoksay</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Her zaman yoksay</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>1 hafta yoksay</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>1 ay yoksay</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>3 ay yoksay</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>6 ay yoksay</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>1 yıl yoksay</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Çevrimiçi ara</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Ayrıntılar</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>{0} uygulamasını kaldırmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Başka ayrıntı döndürülmedi.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Yüklü uygulamaları ve mevcut güncellemeleri algılamak için &quot;Şimdi tara&quot; düğmesine basın.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Tümünü güncelle</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Yüklü uygulamalarda ara...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Yüklü uygulamalar</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Şimdi tara</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Taranıyor...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Tarama sürüyor, bu birkaç saniye sürebilir...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Tarama başarısız oldu: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Uygulama bulunamadı. Windows dışındaki sistemlerde veya kullanılabilir bir algılama kaynağı yoksa bu beklenen bir durumdur.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Son tarama: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Güncelleniyor...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; güncellendi, ancak işlemin tamamlanması için bilgisayarınızın yeniden başlatılması gerekiyor. Bilgisayar otomatik olarak yeniden BAŞLATILMADI — hazır olduğunuzda yeniden başlatın.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; kaldırıldı, ancak işlemin tamamlanması için bilgisayarınızın yeniden başlatılması gerekiyor. Bilgisayar otomatik olarak yeniden BAŞLATILMADI — hazır olduğunuzda yeniden başlatın.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Yeniden başlatma gerekli</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Güncelleme başarısız oldu</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot; için güncelleme tamamlanamadı.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Kaldırma başarısız oldu</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot; için kaldırma işlemi tamamlanamadı.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Yoksayma kuralları kaydedilemedi:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n uygulama bulundu | {1} güncellenecek</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Eksik bağımlılıklar</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Uygulamanın çalışması için gereken bir bağımlılık eksik. Yüklemek için Ayarlar&apos;a gidin; aksi takdirde bazı özellikler (uygulama yükleme, güncelleme veya kaldırma) düzgün çalışmayabilir.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Güncelleme başladı</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>{0} güncelleniyor...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Kaldırma başladı</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>{0} kaldırılıyor...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Tarama tamamlandı</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Keelgate&apos;i göster</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Şimdi tara</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Çıkış</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>%n uygulama güncelleniyor...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n uygulama bulundu, {1} uygulamanın yeni sürümü var.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Algılandı</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Yükle</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Yükleniyor...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Başka ayrıntı döndürülmedi.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Yükleniyor...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Yüklü</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Yükle</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Yeniden başlatma gerekli</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; yüklendi, ancak işlemin tamamlanması için bilgisayarınızın yeniden başlatılması gerekiyor. Bilgisayar otomatik olarak yeniden BAŞLATILMADI — hazır olduğunuzda yeniden başlatın.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Yükleme başarısız oldu</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>&quot;{0}&quot; için yükleme tamamlanamadı.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Yükle (sessiz)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Yükle (etkileşimli)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Web&apos;de ara</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Sık kullanılanlardan kaldır</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Sık kullanılanlara ekle</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Ayrıntılar</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Ayrıntılar - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Alınıyor...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Sürüm</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Açıklama</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web sitesi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Mevcut değil</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Sık kullanılanlar</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Tarayıcılar</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Verimlilik ve ofis</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Geliştirme</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedya</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafik ve tasarım</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>İletişim</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Sistem araçları</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Güvenlik ve gizlilik</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Oyun</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Sıkıştırma ve dosya yönetimi</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Mesajlaşma</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>İnternet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Dosya paylaşımı</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Uygulama ara</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Bir ad yazıp Ara&apos;ya basın veya aşağıdan bir kategori seçin. Bir uygulama yüklü olarak görünmüyorsa Yüklü uygulamalar veya Pano sayfasına gidip tarama başlatın.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Yazılım ara...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>İçe aktar</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Sık kullanılanları bir JSON dosyasından içe aktar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Sık kullanılanları bir JSON dosyasına dışa aktar</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Aranıyor...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Aranıyor, bu birkaç saniye sürebilir...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Arama başarısız oldu: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Sonuç bulunamadı. Windows dışındaki sistemlerde, kullanılabilir bir algılama kaynağı yoksa veya aramanızla eşleşen bir şey yoksa bu beklenen bir durumdur.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Sık kullanılanları içe aktar</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Sık kullanılanlar içe aktarılamadı: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Sık kullanılanları dışa aktar</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Sık kullanılanlar dışa aktarılamadı: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Sık kullanılanlar başarıyla dışa aktarıldı.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n sık kullanılan uygulama.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>Bu kategoride %n önerilen uygulama.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n sonuç bulundu.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n yeni sık kullanılan uygulama içe aktarıldı.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Arayüz dili</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Otomatik (sistem dili)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Paket yöneticileri</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate, sisteminizde her iki paket yöneticisi de yüklü olduğunda en iyi şekilde çalışır.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Birincil kaynak</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Durumu yenile</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>WinGet&apos;i yükle</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet, yalnızca resmi Microsoft kaynaklarını kullanan bir PowerShell betiğiyle geçerli kullanıcı için yüklenecek (yönetici onayı gerekmez). Yükleme tamamlandığında pencere otomatik olarak kapanır. Betiğin tamamı ayrıntılarda gösterilir.

Devam edilsin mi?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Chocolatey&apos;yi yükle</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Bu işlem, Chocolatey&apos;nin resmi yükleme komutunu yönetici olarak açılan bir PowerShell oturumunda çalıştıracak (Windows yönetici onayı isteyecek):

{0}

Devam edilsin mi?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Yükleme başlatılamadı. Bu özellik Windows gerektirir; Windows kullanıyorsanız UAC istemi reddedilmiş olabilir.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>Yükleme tamamlandı, ancak {0} algılanamadı. Windows oturumunuzu kapatıp yeniden açmayı deneyin, ardından &quot;Durumu yenile&quot; düğmesine tıklayın.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Davranış</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Yükleme modu</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Sessiz</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Etkileşimli</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>Sessiz mod, yükleyicinin kendi ekranlarını göstermeden yükler ve günceller; Etkileşimli mod, programın varsayılan kurulum sihirbazını gösterir.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Başlangıçta güncellemeleri tara</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Başlangıçta Tarvello Keelgate&apos;in yeni sürümlerini denetle</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Her zaman yönetici ayrıcalıklarıyla çalıştır</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Pek çok işlem (uygulama yükleme, güncelleme veya kaldırma) yönetici ayrıcalıkları gerektirir. Bu ayar, uygulama bir sonraki başlatılışında geçerli olur.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Bildirimleri göster</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Hata ayıklama günlüğünü etkinleştir</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Günlüğü göster</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Günlüğü temizle</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Günlük dosyası henüz yok.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Günlük dosyası açılamadı.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Günlük temizlendi.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Günlük dosyası temizlenemedi.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Yoksayılan öğeler</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Yoksayılan öğe yok.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Ayarlar kaydedilemedi:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Yoksayma kuralları kaydedilemedi:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>Yükleme tamamlandı, ancak Tarvello Keelgate {0} uygulamasının şimdi yüklü olup olmadığını denetleyemedi. Yeniden denetlemek için &quot;Durumu yenile&quot; düğmesine tıklayın.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Pano</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Yüklü uygulamalar</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Uygulama ara</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Bilgi</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>Ayarlar dosyası okunamıyor</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Ayarlar dosyası okunamadı, bu yüzden varsayılan ayarlar kullanılıyor. Dosyanın içeriği şu konumda saklandı:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Sık kullanılanlar dosyası okunamıyor</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Sık kullanılanlar dosyası okunamadı, bu yüzden sık kullanılanlar listesi boş. Dosyanın içeriği şu konumda saklandı:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Başlatma başarısız oldu</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} başlatılamadı:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} zaten çalışıyor. Penceresi öne getirilemedi: bildirim alanından açın.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Şimdi bağış yap</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate %100 ücretsizdir ve tüm Tarvello yazılımları gibi kullanıcıların Güvenliği ve Gizliliği en yüksek öncelik alınarak geliştirilmiştir. Yalnızca bağışlar sayesinde yaşamaya devam eder. Bu projeyi beğendiyseniz geliştirilmesini bir bağışla destekleyin.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Güncellemeleri denetle</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Geçerli sürüm: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Denetleniyor...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Güncellemeler denetlenemedi.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>En son sürüm: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Şimdi güncelle</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>En son sürümü kullanıyorsunuz.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>İndiriliyor...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>İndirme başarısız oldu. Lütfen yeniden deneyin.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Güncelleme indirildi ve yüklenmeye hazır.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Güncellemeyi yükle</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Yükleyici başlatılamadı.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Güncelleme durumu</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Güncel</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Güncelleme var</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Yüklü sürüm</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>En son sürüm</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>İşlem</translation>
    </message>
</context>
</TS>
