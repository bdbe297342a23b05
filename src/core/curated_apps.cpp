// The built-in catalogue of well-known applications, category by category.

#include "core/curated_apps.h"

namespace keelgate {

namespace {

// "Browsers"
constexpr CuratedApp k_browsers[] = {
    {u"Google Chrome", u"Google.Chrome"},
    {u"Mozilla Firefox", u"Mozilla.Firefox"},
    {u"Brave", u"BraveSoftware.BraveBrowser"},
    {u"Opera", u"Opera.Opera"},
    {u"Opera GX", u"Opera.OperaGX"},
    {u"Vivaldi", u"VivaldiTechnologies.Vivaldi"},
    {u"Tor Browser", u"TorProject.TorBrowser"},
    {u"Waterfox", u"Waterfox.Waterfox"},
    {u"Chromium", u"Hibbiki.Chromium"},
    {u"Mullvad Browser", u"MullvadVPN.MullvadBrowser"},
    {u"Helium", u"ImpuNet.Helium"},
    {u"Pale Moon", u"MoonchildProductions.PaleMoon"},
    {u"Zen Browser", u"Zen-Team.Zen-Browser"},
};

// "Development"
constexpr CuratedApp k_development[] = {
    {u"Visual Studio Code", u"Microsoft.VisualStudioCode"},
    {u"Git", u"Git.Git"},
    {u"Python", u"Python.Python.3.12"},
    {u"Node.js", u"OpenJS.NodeJS"},
    {u"Docker Desktop", u"Docker.DockerDesktop"},
    {u"Postman", u"Postman.Postman"},
    {u"GitHub Desktop", u"GitHub.GitHubDesktop"},
    {u"JetBrains Toolbox", u"JetBrains.Toolbox"},
    {u"Windows Terminal", u"Microsoft.WindowsTerminal"},
    {u"Sublime Text", u"SublimeHQ.SublimeText.4"},
    {u"Visual Studio Community 2026", u"Microsoft.VisualStudio.Community"},
    {u"Android Studio", u"Google.AndroidStudio"},
    {u"Inno Setup 7", u"IRSoftware.InnoSetup.7"},
    {u"Unity Hub", u"Unity.UnityHub"},
};

// "Multimedia"
constexpr CuratedApp k_multimedia[] = {
    {u"VLC media player", u"VideoLAN.VLC"},
    {u"Spotify", u"Spotify.Spotify"},
    {u"Audacity", u"Audacity.Audacity"},
    {u"OBS Studio", u"OBSProject.OBSStudio"},
    {u"HandBrake", u"HandBrake.HandBrake"},
    {u"foobar2000", u"PeterPawlowski.foobar2000"},
    {u"K-Lite Codec Pack", u"CodecGuide.K-LiteCodecPack.Standard"},
    {u"MusicBee", u"MusicBee.MusicBee"},
    {u"Plex", u"Plex.Plex"},
    {u"Tenacity", u"TenacityTeam.Tenacity"},
    {u"Kodi", u"XBMCFoundation.Kodi"},
    {u"Avidemux", u"Avidemux.Avidemux"},
};

// "Graphics & Design"
constexpr CuratedApp k_graphics_design[] = {
    {u"GIMP", u"GIMP.GIMP"},
    {u"Inkscape", u"Inkscape.Inkscape"},
    {u"Blender", u"BlenderFoundation.Blender"},
    {u"Paint.NET", u"dotPDNLLC.paintdotnet"},
    {u"Krita", u"KDE.Krita"},
    {u"ShareX", u"ShareX.ShareX"},
    {u"Figma", u"Figma.Figma"},
    {u"IrfanView", u"IrfanSkiljan.IrfanView"},
    {u"FastStone Image Viewer", u"FastStone.FastStoneImageViewer"},
    {u"Canva", u"Canva.Canva"},
    {u"PhoXoSee", u"FULI.PhoXoSee"},
    {u"Affinity", u"Canva.Affinity"},
};

// "Communication"
constexpr CuratedApp k_communication[] = {
    {u"Zoom", u"Zoom.Zoom"},
    {u"Microsoft Teams", u"Microsoft.Teams"},
    {u"TeamViewer", u"TeamViewer.TeamViewer"},
    {u"AnyDesk", u"AnyDeskSoftwareGmbH.AnyDesk"},
    {u"Cisco Webex", u"Cisco.WebexTeams"},
    {u"RustDesk", u"RustDesk.RustDesk"},
    {u"UltraVNC", u"uvncbvba.UltraVnc"},
    {u"GoToMeeting", u"LogMeIn.GoToMeeting"},
    {u"Parsec", u"Parsec.Parsec"},
    {u"Supremo", u"Nanosystems.Supremo"},
    {u"Discord", u"Discord.Discord"},
};

// "System Utilities"
constexpr CuratedApp k_system_utilities[] = {
    {u"Everything", u"voidtools.Everything"},
    {u"Revo Uninstaller", u"RevoUninstaller.RevoUninstaller"},
    {u"TreeSize Free", u"JAMSoftware.TreeSize.Free"},
    {u"Rufus", u"Rufus.Rufus"},
    {u"WinDirStat", u"WinDirStat.WinDirStat"},
    {u"Sysinternals Suite", u"Microsoft.Sysinternals"},
    {u"AutoHotkey", u"AutoHotkey.AutoHotkey"},
    {u"Glary Utilities", u"Glarysoft.GlaryUtilities"},
    {u"WizTree", u"AntibodySoftware.WizTree"},
    {u"Tarvello Vaultmere", u"Tarvello.Vaultmere"},
};

// "Security & Privacy"
constexpr CuratedApp k_security_privacy[] = {
    {u"Malwarebytes", u"Malwarebytes.Malwarebytes"},
    {u"Bitwarden", u"Bitwarden.Bitwarden"},
    {u"KeePass", u"DominikReichl.KeePass"},
    {u"Proton VPN", u"Proton.ProtonVPN"},
    {u"NordVPN", u"NordVPN.NordVPN"},
    {u"Wireshark", u"WiresharkFoundation.Wireshark"},
    {u"VeraCrypt", u"IDRIX.VeraCrypt"},
    {u"simplewall", u"Henry++.simplewall"},
    {u"Avast Free Antivirus", u"Avast.AvastFreeAntivirus"},
    {u"AdGuard", u"AdGuard.AdGuard"},
    {u"GlassWire", u"GlassWire.GlassWire"},
    {u"Bitdefender Antivirus Free", u"bitdefenderavfree"},
};

// "Gaming"
constexpr CuratedApp k_gaming[] = {
    {u"Steam", u"Valve.Steam"},
    {u"Epic Games Launcher", u"EpicGames.EpicGamesLauncher"},
    {u"GOG Galaxy", u"GOG.Galaxy"},
    {u"Battle.net", u"Blizzard.BattleNet"},
    {u"EA App", u"ElectronicArts.EADesktop"},
    {u"Ubisoft Connect", u"Ubisoft.Connect"},
    {u"Playnite", u"Playnite.Playnite"},
    {u"MSI Afterburner", u"Guru3D.Afterburner"},
    {u"RetroArch", u"Libretro.RetroArch"},
    {u"itch.io app", u"ItchIo.Itch"},
    {u"Legacy Games Launcher", u"LegacyGames.LegacyGamesLauncher"},
    {u"WinUAE", u"WinUAE.WinUAE"},
    {u"Amazon Games", u"Amazon.Games"},
    {u"PS Remote Play", u"Playstation.PSRemotePlay"},
};

// "Compression & File Management"
constexpr CuratedApp k_compression_file_management[] = {
    {u"WinRAR", u"RARLab.WinRAR"},
    {u"PeaZip", u"Giorgiotani.Peazip"},
    {u"Bandizip", u"Bandisoft.Bandizip"},
    {u"Total Commander", u"Ghisler.TotalCommander"},
    {u"Files", u"filesCommunity.Files"},
    {u"NanaZip", u"M2Team.NanaZip"},
    {u"File Converter", u"Tichau.FileConverter"},
    {u"7-Zip", u"7zip.7zip"},
    {u"Sigma File Manager", u"AlekseyHoffman.SigmaFileManager"},
    {u"Directory Opus", u"directoryopus"},
};

// "Messaging"
constexpr CuratedApp k_messaging[] = {
    {u"Telegram Desktop", u"Telegram.TelegramDesktop"},
    {u"WhatsApp", u"WhatsApp.WhatsApp"},
    {u"Signal", u"OpenWhisperSystems.Signal"},
    {u"Slack", u"SlackTechnologies.Slack"},
    {u"Viber", u"Viber.Viber"},
    {u"Element", u"Element.Element"},
    {u"Mattermost", u"Mattermost.MattermostDesktop"},
    {u"Thunderbird", u"Mozilla.Thunderbird"},
    {u"Pidgin", u"Pidgin.Pidgin"},
    {u"Betterbird", u"Betterbird.Betterbird"},
    {u"eM Client", u"eMClient.eMClient"},
};

// "Productivity & Office"
constexpr CuratedApp k_productivity_office[] = {
    {u"Notion", u"Notion.Notion"},
    {u"Obsidian", u"Obsidian.Obsidian"},
    {u"Evernote", u"Evernote.Evernote"},
    {u"Todoist", u"Doist.Todoist"},
    {u"Microsoft To Do", u"Microsoft.Todos"},
    {u"Standard Notes", u"StandardNotes.StandardNotes"},
    {u"Joplin", u"Joplin.Joplin"},
    {u"Simplenote", u"Automattic.Simplenote"},
    {u"Toggl Track", u"Toggl.TogglDesktop"},
    {u"Freeplane", u"Freeplane.Freeplane"},
    {u"LibreOffice", u"TheDocumentFoundation.LibreOffice"},
    {u"WPS Office", u"Kingsoft.WPSOffice"},
    {u"Adobe Acrobat Reader", u"Adobe.Acrobat.Reader.64-bit"},
    {u"Sumatra PDF", u"SumatraPDF.SumatraPDF"},
    {u"Microsoft PowerToys", u"Microsoft.PowerToys"},
    {u"PDF-XChange Editor", u"TrackerSoftware.PDFXChangeEditor"},
    {u"Foxit PDF Reader", u"Foxit.FoxitReader"},
    {u"ONLYOFFICE Desktop Editors", u"ONLYOFFICE.DesktopEditors"},
    {u"Notepad++", u"Notepad++.Notepad++"},
    {u"Calibre", u"calibre.calibre"},
    {u"PDFsam Basic", u"PDFsam.PDFsam"},
    {u"Stirling-PDF", u"StirlingTools.StirlingPDF"},
};

// "Internet"
constexpr CuratedApp k_internet[] = {
    {u"Free Download Manager", u"FreeDownloadManager.FreeDownloadManager"},
    {u"Speedtest by Ookla", u"Ookla.Speedtest"},
    {u"PuTTY", u"PuTTY.PuTTY"},
    {u"Ngrok", u"Ngrok.Ngrok"},
    {u"Cloudflare WARP", u"Cloudflare.Warp"},
    {u"Fiddler Classic", u"Progress.FiddlerClassic"},
    {u"Advanced IP Scanner", u"Famatech.AdvancedIPScanner"},
    {u"FileZilla", u"TimKosse.FileZilla.Client"},
    {u"WinSCP", u"WinSCP.WinSCP"},
    {u"Stacher", u"Stacher.Stacher"},
};

// "Filesharing"
constexpr CuratedApp k_filesharing[] = {
    {u"Transmission", u"Transmission.Transmission"},
    {u"Deluge", u"DelugeTeam.Deluge"},
    {u"Vuze", u"Azureus.Vuze"},
    {u"Resilio Sync", u"Resilio.ResilioSync"},
    {u"LocalSend", u"LocalSend.LocalSend"},
    {u"Nextcloud Desktop Client", u"Nextcloud.NextcloudDesktop"},
    {u"AirDroid", u"AirDroid.AirDroid"},
    {u"qBittorrent", u"qBittorrent.qBittorrent"},
    {u"eMule (Community version)", u"eMule.Emule.community"},
    {u"Google Drive", u"Google.GoogleDrive"},
    {u"MEGAsync", u"Mega.MEGASync"},
};

// "Others"
constexpr CuratedApp k_others[] = {
    {u"Rainmeter", u"Rainmeter.Rainmeter"},
    {u"CPU-Z", u"CPUID.CPU-Z"},
    {u"HWMonitor", u"CPUID.HWMonitor"},
    {u"Speccy", u"Piriform.Speccy"},
    {u"GPU-Z", u"TechPowerUp.GPU-Z"},
    {u"Wise Registry Cleaner", u"WiseCleaner.WiseRegistryCleaner"},
    {u"Ditto", u"Ditto.Ditto"},
    {u"balenaEtcher", u"balena.Etcher"},
    {u"TeraCopy", u"CodeSector.TeraCopy"},
    {u"Bulk Rename Utility", u"TGRMNSoftware.BulkRenameUtility"},
};

}  // namespace

// The app arrays above sit in an unnamed namespace, so other source files reach them only through
// this table: an array without a row here stays out of the catalogue. A new category needs its
// array, a row, and a larger count in the array type. The count is 14 for the 14 rows below; a
// fifteenth row alone does not compile, while a removed row with the count left at 14 leaves a
// last element initialised from empty braces. constinit makes the compiler reject an initialiser
// that would run at startup, so static objects in other source files can read the table whatever
// their initialisation order.
constinit const std::array<CuratedCategory, 14> CURATED_CATEGORIES = {{
    {u"Browsers", k_browsers},
    {u"Development", k_development},
    {u"Multimedia", k_multimedia},
    {u"Graphics & Design", k_graphics_design},
    {u"Communication", k_communication},
    {u"System Utilities", k_system_utilities},
    {u"Security & Privacy", k_security_privacy},
    {u"Gaming", k_gaming},
    {u"Compression & File Management", k_compression_file_management},
    {u"Messaging", k_messaging},
    {u"Productivity & Office", k_productivity_office},
    {u"Internet", k_internet},
    {u"Filesharing", k_filesharing},
    {u"Others", k_others},
}};

// Looks a category up by walking CURATED_CATEGORIES from the first row and stopping at the first
// equal name. "Gaming", for example, fails against seven names, matches the eighth row and gives a
// pointer to element 7. The result points into the table itself, which is constant and lives as
// long as the program: the caller must not delete it and may keep it. `name` is only read during
// the call, so the text behind the view need not outlive it. Nothing is changed or cached, so
// calls from several threads need no lock.
const CuratedCategory* find_curated_category(QStringView name) {
    // The reference matters: the address of `category` is handed out below, and a loop variable
    // taken by value would be a local copy whose address is dangling once the function returns.
    // Rows are visited in table order, so if two rows ever shared a name, the later one could not
    // be found through this function. With 14 rows a plain scan does the job without a second
    // index that would have to be kept in step with the table.
    for (const CuratedCategory& category : CURATED_CATEGORIES) {
        // The comparison is exact: case, spaces and punctuation all count, with no trimming or
        // folding. "gaming" does not find "Gaming", and "Graphics && Design", with the ampersand
        // doubled as Qt widgets want it in a label, does not find "Graphics & Design". The names
        // in the table therefore act as keys as well as text: a translated or decorated label has
        // to be mapped back to the table's spelling before the lookup, and renaming a row breaks
        // each caller that still passes the old spelling.
        if (category.name == name) return &category;
    }
    // Reached only after all the rows were compared without a match. An unknown name is an
    // ordinary result here, with no exception and no log line, so a caller has to test the pointer
    // before using it. An empty or null view also ends here, because each row has a non-empty
    // name.
    return nullptr;
}

}  // namespace keelgate
