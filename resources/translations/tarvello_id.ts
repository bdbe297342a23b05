<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Penerbit tidak dikenal</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Menghapus instalan...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Menginstal...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Versi baru tersedia</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Mutakhir</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Perbarui</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Tidak tersedia</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Detail - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Versi terinstal</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Tanggal instalasi</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Memuat...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Situs web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Registri sistem</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Tekan &quot;Pindai sekarang&quot; untuk melihat ikhtisar sistem Anda.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Aplikasi ditemukan</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Mutakhir</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Pembaruan tersedia</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Dideteksi oleh</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dasbor</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Pindai sekarang</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Memindai...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Pemindaian sedang berlangsung, ini mungkin memerlukan beberapa detik...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Pemindaian gagal: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Tidak ada aplikasi yang ditemukan. Ini wajar pada sistem selain Windows atau jika tidak ada sumber deteksi yang tersedia.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Ikhtisar diperbarui.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Pemindaian terakhir: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Hapus dari daftar</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Diabaikan</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Versi {0} diabaikan</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Diabaikan selamanya</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Diabaikan hingga {0}</translation>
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
        <translation>Versi {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tentang</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate memindai sistem Anda untuk menemukan aplikasi yang terinstal dan memberi tahu Anda saat versi yang lebih baru tersedia, menggunakan sistem deteksi hibrida (Registri Windows, WinGet, dan Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Tautan</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Kunjungi situs web</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Catatan rilis</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Dukung proyek</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Hak cipta dilindungi undang-undang.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Perbarui (senyap)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Perbarui (interaktif)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Hapus instalan (senyap)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Hapus instalan (interaktif)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Pengembang</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Nama + versi</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Pengembang + nama + versi</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Buka lokasi instalasi</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Buka situs web</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Abaikan</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Abaikan versi ini saja</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Abaikan selamanya</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Abaikan selama 1 minggu</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Abaikan selama 1 bulan</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Abaikan selama 3 bulan</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Abaikan selama 6 bulan</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Abaikan selama 1 tahun</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Cari secara online</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Hapus instalan</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Yakin ingin menghapus instalan {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Tidak ada detail lebih lanjut yang diberikan.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Tekan &quot;Pindai sekarang&quot; untuk mendeteksi aplikasi yang terinstal dan pembaruan yang tersedia.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Perbarui semua</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Cari aplikasi terinstal...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Aplikasi terinstal</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Pindai sekarang</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Memindai...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Pemindaian sedang berlangsung, ini mungkin memerlukan beberapa detik...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Pemindaian gagal: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Tidak ada aplikasi yang ditemukan. Ini wajar pada sistem selain Windows atau jika tidak ada sumber deteksi yang tersedia.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Pemindaian terakhir: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Memperbarui...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; telah diperbarui, tetapi komputer Anda perlu dimulai ulang untuk menyelesaikan proses. Komputer TIDAK dimulai ulang secara otomatis — silakan mulai ulang kapan pun Anda siap.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>Instalan &quot;{0}&quot; telah dihapus, tetapi komputer Anda perlu dimulai ulang untuk menyelesaikan proses. Komputer TIDAK dimulai ulang secara otomatis — silakan mulai ulang kapan pun Anda siap.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Perlu mulai ulang</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Pembaruan gagal</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Pembaruan untuk &quot;{0}&quot; tidak dapat diselesaikan.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Penghapusan instalan gagal</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Penghapusan instalan &quot;{0}&quot; tidak dapat diselesaikan.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Aturan abaikan tidak dapat disimpan:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n aplikasi ditemukan | {1} perlu diperbarui</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Dependensi tidak ada</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Dependensi yang diperlukan agar aplikasi berfungsi tidak ditemukan. Buka Pengaturan untuk menginstalnya; jika tidak, beberapa fitur (menginstal, memperbarui, atau menghapus aplikasi) mungkin tidak berfungsi dengan benar.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Pembaruan dimulai</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Memperbarui {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Penghapusan instalan dimulai</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Menghapus instalan {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Pemindaian selesai</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Tampilkan Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Pindai sekarang</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Keluar</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Memperbarui %n aplikasi...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n aplikasi ditemukan, {1} memiliki versi baru.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Terdeteksi</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instal</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Menginstal...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Tidak ada detail lebih lanjut yang diberikan.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Menginstal...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Terinstal</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instal</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Perlu mulai ulang</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; telah diinstal, tetapi komputer Anda perlu dimulai ulang untuk menyelesaikan proses. Komputer TIDAK dimulai ulang secara otomatis — silakan mulai ulang kapan pun Anda siap.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Instalasi gagal</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Instalasi &quot;{0}&quot; tidak dapat diselesaikan.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Instal (senyap)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Instal (interaktif)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Cari di web</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Hapus dari favorit</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Tambahkan ke favorit</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detail</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Detail - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Memuat...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Situs web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Tidak tersedia</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Peramban</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Produktivitas &amp; perkantoran</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Pengembangan</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafis &amp; desain</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Komunikasi</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Utilitas sistem</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Keamanan &amp; privasi</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Kompresi &amp; manajemen file</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Perpesanan</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Berbagi file</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Lainnya</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Cari aplikasi</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Ketik nama lalu tekan Cari, atau pilih kategori di bawah. Jika aplikasi tidak ditampilkan sebagai terinstal, buka Aplikasi terinstal atau Dasbor dan jalankan pemindaian.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Cari perangkat lunak...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cari</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Impor</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Impor favorit dari file JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Ekspor</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Ekspor favorit ke file JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Mencari...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Sedang mencari, ini mungkin memerlukan beberapa detik...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Pencarian gagal: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Tidak ada hasil yang ditemukan. Ini wajar pada sistem selain Windows, jika tidak ada sumber deteksi yang tersedia, atau jika tidak ada yang cocok dengan pencarian Anda.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Impor favorit</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Tidak dapat mengimpor favorit: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Ekspor favorit</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Tidak dapat mengekspor favorit: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Favorit berhasil diekspor.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n aplikasi favorit.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n aplikasi yang direkomendasikan dalam kategori ini.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n hasil ditemukan.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n favorit baru diimpor.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Bahasa antarmuka</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Otomatis (bahasa sistem)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Pengelola paket</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate bekerja paling baik jika kedua pengelola paket terinstal di sistem Anda.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Sumber utama</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Segarkan status</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Instal WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet akan diinstal untuk pengguna saat ini dengan skrip PowerShell yang hanya menggunakan sumber resmi Microsoft (tidak perlu persetujuan administrator). Jendela akan tertutup otomatis setelah instalasi selesai. Skrip lengkapnya ditampilkan di bagian detail.

Lanjutkan?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Instal Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Ini akan menjalankan perintah instalasi resmi Chocolatey dalam sesi PowerShell dengan hak administrator (Windows akan meminta persetujuan administrator):

{0}

Lanjutkan?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Tidak dapat memulai instalasi. Fitur ini memerlukan Windows; jika Anda menggunakan Windows, permintaan UAC mungkin telah ditolak.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>Instalasi telah selesai, tetapi {0} tidak terdeteksi. Coba keluar dari Windows lalu masuk kembali, kemudian klik &quot;Segarkan status&quot;.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Perilaku</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Mode instalasi</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Senyap</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interaktif</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>Senyap menginstal dan memperbarui tanpa menampilkan layar penginstal; Interaktif menampilkan wizard penyiapan bawaan program.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Pindai pembaruan saat memulai</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Periksa versi baru Tarvello Keelgate saat memulai</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Selalu jalankan dengan hak administrator</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Banyak tindakan (menginstal, memperbarui, atau menghapus aplikasi) memerlukan hak administrator. Pengaturan ini berlaku saat aplikasi dijalankan berikutnya.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Tampilkan notifikasi</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Aktifkan log debug</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Tampilkan log</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Bersihkan log</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>File log belum ada.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Tidak dapat membuka file log.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Log telah dibersihkan.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Tidak dapat membersihkan file log.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Item yang diabaikan</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Tidak ada item yang diabaikan.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Pengaturan tidak dapat disimpan:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Aturan abaikan tidak dapat disimpan:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>Instalasi telah selesai, tetapi Tarvello Keelgate tidak dapat memeriksa apakah {0} kini sudah terpasang. Klik &quot;Segarkan status&quot; untuk memeriksa lagi.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Dasbor</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Aplikasi terinstal</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Cari aplikasi</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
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
        <translation>File pengaturan tidak dapat dibaca</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>File pengaturan tidak dapat dibaca, jadi pengaturan bawaan yang digunakan. Isinya disimpan sebagai:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>File favorit tidak dapat dibaca</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>File favorit tidak dapat dibaca, jadi daftar favorit kosong. Isinya disimpan sebagai:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Gagal memulai</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>{0} tidak dapat dimulai:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} sudah berjalan. Jendelanya tidak dapat dibawa ke depan: buka dari area notifikasi.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Donasi sekarang</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate 100% gratis, dibuat - seperti semua perangkat lunak Tarvello - dengan Keamanan dan Privasi pengguna sebagai prioritas utama. Proyek ini hanya dapat bertahan berkat donasi. Jika Anda menyukai proyek ini, dukung pengembangannya dengan berdonasi.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Periksa pembaruan</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Versi saat ini: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Memeriksa...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Tidak dapat memeriksa pembaruan.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Versi terbaru: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Perbarui sekarang</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Anda menggunakan versi terbaru.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Mengunduh...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Unduhan gagal. Silakan coba lagi.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Pembaruan telah diunduh dan siap diinstal.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Instal pembaruan</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Tidak dapat memulai penginstal.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Status pembaruan</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Mutakhir</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Pembaruan tersedia</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Versi terinstal</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Versi terbaru</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Tindakan</translation>
    </message>
</context>
</TS>
