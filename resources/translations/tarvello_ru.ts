<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Неизвестный издатель</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Удаление...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Установка...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Доступна новая версия</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Актуально</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Нет данных</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Подробности — {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Установленная версия</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Дата установки</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Веб-сайт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Системный реестр</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Нажмите «Сканировать», чтобы получить обзор системы.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Найдено приложений</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Актуально</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Есть обновления</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Источник обнаружения</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Сканирование...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Идёт сканирование, это может занять несколько секунд...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Ошибка сканирования: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Приложения не найдены. Так и должно быть в системах, отличных от Windows, или если нет доступного источника обнаружения.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Обзор обновлён.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Последнее сканирование: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Убрать</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Игнорируется</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Версия {0} игнорируется</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Игнорируется всегда</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Игнорируется до {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Версия {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate находит установленные в системе приложения и сообщает, когда выходит их новая версия, с помощью гибридной системы обнаружения (реестр Windows, WinGet и Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Ссылки</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Перейти на сайт</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Заметки о выпуске</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Поддержать проект</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Все права защищены.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Обновить (тихий режим)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Обновить (интерактивный режим)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Удалить (тихий режим)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Удалить (интерактивный режим)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Разработчик</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Название + версия</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Разработчик + название + версия</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Открыть папку установки</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Перейти на сайт</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Игнорировать</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Игнорировать только эту версию</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Игнорировать всегда</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Игнорировать 1 неделю</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Игнорировать 1 месяц</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Игнорировать 3 месяца</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Игнорировать 6 месяцев</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Игнорировать 1 год</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Найти в Интернете</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Вы действительно хотите удалить {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Дополнительные сведения не получены.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Нажмите «Сканировать», чтобы найти установленные приложения и доступные обновления.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Обновить все</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Поиск установленных приложений...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Установленные приложения</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Сканирование...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Идёт сканирование, это может занять несколько секунд...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Ошибка сканирования: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Приложения не найдены. Так и должно быть в системах, отличных от Windows, или если нет доступного источника обнаружения.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Последнее сканирование: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Обновление...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>Приложение «{0}» обновлено, но для завершения процесса нужно перезагрузить компьютер. Компьютер НЕ был перезагружен автоматически — перезагрузите его, когда будете готовы.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>Приложение «{0}» удалено, но для завершения процесса нужно перезагрузить компьютер. Компьютер НЕ был перезагружен автоматически — перезагрузите его, когда будете готовы.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Не удалось завершить обновление «{0}».

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Ошибка удаления</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Не удалось завершить удаление «{0}».

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Не удалось сохранить правила игнорирования:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>Найдено %n приложение | к обновлению: {1}</numerusform>
            <numerusform>Найдено %n приложения | к обновлению: {1}</numerusform>
            <numerusform>Найдено %n приложений | к обновлению: {1}</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Отсутствуют зависимости</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Отсутствует компонент, необходимый для работы приложения. Установите его в разделе «Настройки», иначе некоторые функции (установка, обновление и удаление приложений) могут работать неправильно.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Обновление начато</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Обновление {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Удаление начато</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Удаление {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Сканирование завершено</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Показать Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Обновление %n приложения...</numerusform>
            <numerusform>Обновление %n приложений...</numerusform>
            <numerusform>Обновление %n приложений...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>Найдено %n приложение, из них с новой версией: {1}.</numerusform>
            <numerusform>Найдено %n приложения, из них с новой версией: {1}.</numerusform>
            <numerusform>Найдено %n приложений, из них с новой версией: {1}.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Обнаружен</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Установка...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>Дополнительные сведения не получены.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Установка...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Установлено</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>Приложение «{0}» установлено, но для завершения процесса нужно перезагрузить компьютер. Компьютер НЕ был перезагружен автоматически — перезагрузите его, когда будете готовы.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Ошибка установки</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Не удалось завершить установку «{0}».

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Установить (тихий режим)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Установить (интерактивный режим)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Найти в Интернете</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Удалить из избранного</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Добавить в избранное</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Подробности — {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Веб-сайт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Нет данных</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Браузеры</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Продуктивность и офис</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Разработка</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Мультимедиа</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Графика и дизайн</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Общение</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Системные утилиты</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Безопасность и приватность</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Игры</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Сжатие и управление файлами</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Мессенджеры</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Интернет</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Обмен файлами</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Поиск приложений</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Введите название и нажмите «Найти» или выберите категорию ниже. Если приложение не отмечено как установленное, откройте раздел «Установленные» или «Обзор» и запустите сканирование.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Поиск программ...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Импортировать избранное из файла JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Экспортировать избранное в файл JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Идёт поиск, это может занять несколько секунд...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Ошибка поиска: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Ничего не найдено. Так и должно быть в системах, отличных от Windows, если нет доступного источника обнаружения или если по запросу ничего не нашлось.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Импорт избранного</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Не удалось импортировать избранное: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Экспорт избранного</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Не удалось экспортировать избранное: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Избранное успешно экспортировано.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n избранное приложение.</numerusform>
            <numerusform>%n избранных приложения.</numerusform>
            <numerusform>%n избранных приложений.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n рекомендуемое приложение в этой категории.</numerusform>
            <numerusform>%n рекомендуемых приложения в этой категории.</numerusform>
            <numerusform>%n рекомендуемых приложений в этой категории.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>Найден %n результат.</numerusform>
            <numerusform>Найдено %n результата.</numerusform>
            <numerusform>Найдено %n результатов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>В избранное импортировано %n новое приложение.</numerusform>
            <numerusform>В избранное импортировано %n новых приложения.</numerusform>
            <numerusform>В избранное импортировано %n новых приложений.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Авто (язык системы)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Менеджеры пакетов</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate лучше всего работает, когда в системе установлены оба менеджера пакетов.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Основной источник</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Обновить состояние</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Установить WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet будет установлен для текущего пользователя сценарием PowerShell, который использует только официальные источники Microsoft (подтверждение администратора не требуется). Окно закроется автоматически по завершении установки. Полный текст сценария приведён в подробностях.

Продолжить?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Установить Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Официальная команда установки Chocolatey будет выполнена в сеансе PowerShell с правами администратора (Windows запросит подтверждение администратора):

{0}

Продолжить?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Не удалось начать установку. Для этой функции нужна Windows; если вы работаете в Windows, возможно, запрос UAC был отклонён.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>Установка завершена, но {0} не обнаружен. Попробуйте выйти из Windows и войти снова, затем нажмите «Обновить состояние».</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Поведение</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Режим установки</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Тихий</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Интерактивный</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>В тихом режиме установка и обновление выполняются без окон установщика; в интерактивном режиме показывается стандартный мастер установки программы.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Искать обновления при запуске</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Проверять новые версии Tarvello Keelgate при запуске</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Всегда запускать с правами администратора</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Многие действия (установка, обновление и удаление приложений) требуют прав администратора. Параметр вступит в силу при следующем запуске приложения.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Показывать уведомления</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Включить журнал отладки</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Открыть журнал</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Очистить журнал</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>Файл журнала ещё не создан.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Не удалось открыть файл журнала.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Журнал очищен.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Не удалось очистить файл журнала.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Игнорируемые элементы</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Нет игнорируемых элементов.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Не удалось сохранить настройки:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Не удалось сохранить правила игнорирования:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>Установка завершена, но Tarvello Keelgate не удалось проверить, установлен ли теперь {0}. Нажмите «Обновить состояние», чтобы проверить ещё раз.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Установленные</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Поиск приложений</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>Файл настроек не читается</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Не удалось прочитать файл настроек, поэтому используются настройки по умолчанию. Его содержимое сохранено в файле:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Файл избранного не читается</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Не удалось прочитать файл избранного, поэтому список избранного пуст. Его содержимое сохранено в файле:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Не удалось запустить программу</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>Не удалось запустить {0}:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} уже запущен. Не удалось вывести его окно на передний план: откройте его из области уведомлений.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Пожертвовать</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate полностью бесплатна и, как и все программы Tarvello, создана с приоритетом безопасности и конфиденциальности пользователей. Проект существует только благодаря пожертвованиям. Если он вам нравится, поддержите его развитие пожертвованием.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Текущая версия: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Не удалось проверить наличие обновлений.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Последняя версия: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Обновить сейчас</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>У вас последняя версия.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Скачивание...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Ошибка скачивания. Повторите попытку.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Обновление скачано и готово к установке.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Установить обновление</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Не удалось запустить установщик.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Состояние обновлений</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Актуально</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Есть обновления</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Установленная версия</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Последняя версия</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Действие</translation>
    </message>
</context>
</TS>
