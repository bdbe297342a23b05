<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Editor desconocido</translation>
    </message>
    <message>
        <source>Uninstalling...</source>
        <translation>Desinstalando...</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
    <message>
        <source>New version available</source>
        <translation>Nueva versión disponible</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Detalles - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Versión instalada</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Fecha de instalación</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Registro del sistema</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Pulsa &quot;Analizar ahora&quot; para obtener una vista general del sistema.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Aplicaciones encontradas</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Actualizaciones disponibles</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Detectadas por</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizar ahora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Análisis en curso, puede tardar unos segundos...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Error en el análisis: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>No se han encontrado aplicaciones. Es lo esperado en sistemas que no son Windows o si no hay ninguna fuente de detección disponible.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Vista general actualizada.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Último análisis: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorado</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Versión {0} ignorada</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Ignorado para siempre</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignorado hasta el {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Versión {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>Tarvello Keelgate analiza el sistema en busca de aplicaciones instaladas y te avisa cuando hay una versión más reciente disponible, mediante un sistema de detección híbrido (Registro de Windows, WinGet y Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visitar sitio web</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notas de la versión</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Apoyar el proyecto</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Actualizar (silencioso)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Actualizar (interactivo)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Desinstalar (silencioso)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Desinstalar (interactivo)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Desarrollador</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Nombre + versión</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Desarrollador + nombre + versión</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Abrir ubicación de instalación</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Ir al sitio web</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Ignorar solo esta versión</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Ignorar para siempre</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Ignorar durante 1 semana</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Ignorar durante 1 mes</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Ignorar durante 3 meses</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Ignorar durante 6 meses</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Ignorar durante 1 año</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Buscar en Internet</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Desinstalar</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>¿Seguro que quieres desinstalar {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>No se ha obtenido más información.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Pulsa &quot;Analizar ahora&quot; para detectar las aplicaciones instaladas y las actualizaciones disponibles.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Actualizar todo</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Buscar apps instaladas...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps instaladas</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizar ahora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Análisis en curso, puede tardar unos segundos...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Error en el análisis: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>No se han encontrado aplicaciones. Es lo esperado en sistemas que no son Windows o si no hay ninguna fuente de detección disponible.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Último análisis: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; se ha actualizado, pero es necesario reiniciar el ordenador para completar el proceso. NO se ha reiniciado automáticamente: reinícialo cuando quieras.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; se ha desinstalado, pero es necesario reiniciar el ordenador para completar el proceso. NO se ha reiniciado automáticamente: reinícialo cuando quieras.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Reinicio necesario</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Error al actualizar</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>No se ha podido completar la actualización de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Error al desinstalar</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>No se ha podido completar la desinstalación de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>No se han podido guardar las reglas de los elementos ignorados:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n aplicación encontrada | {1} por actualizar</numerusform>
            <numerusform>%n aplicaciones encontradas | {1} por actualizar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Faltan dependencias</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Falta una dependencia que la aplicación necesita para funcionar. Ve a Configuración para instalarla; de lo contrario, es posible que algunas características (instalar, actualizar o quitar aplicaciones) no funcionen correctamente.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Actualización iniciada</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Actualizando {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Desinstalación iniciada</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Desinstalando {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Análisis completado</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Mostrar Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Analizar ahora</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Actualizando %n aplicación...</numerusform>
            <numerusform>Actualizando %n aplicaciones...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n aplicación encontrada, {1} con una nueva versión disponible.</numerusform>
            <numerusform>%n aplicaciones encontradas, {1} con una nueva versión disponible.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Detectado</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
</context>
<context>
    <name>ResultCard</name>
    <message>
        <source>No further details were returned.</source>
        <translation>No se ha obtenido más información.</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Instalando...</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Reinicio necesario</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; se ha instalado, pero es necesario reiniciar el ordenador para completar el proceso. NO se ha reiniciado automáticamente: reinícialo cuando quieras.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Error al instalar</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>No se ha podido completar la instalación de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Instalar (silencioso)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Instalar (interactivo)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Buscar en la Web</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Detalles - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>No disponible</translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Browsers</source>
        <translation>Navegadores</translation>
    </message>
    <message>
        <source>Productivity &amp; Office</source>
        <translation>Productividad y ofimática</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Desarrollo</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Gráficos y diseño</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Comunicación</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Utilidades del sistema</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Seguridad y privacidad</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Juegos</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Compresión y gestión de archivos</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Mensajería</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Compartir archivos</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Buscar apps</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Escribe un nombre y pulsa Buscar, o elige una de las categorías de abajo. Si una aplicación no aparece como instalada, ve a Apps instaladas o al Panel y ejecuta un análisis.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Buscar software...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Importar favoritos desde un archivo JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Exportar favoritos a un archivo JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Buscando, puede tardar unos segundos...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Error en la búsqueda: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>No se han encontrado resultados. Es lo esperado en sistemas que no son Windows, si no hay ninguna fuente de detección disponible o si nada coincide con la búsqueda.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Importar favoritos</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>No se han podido importar los favoritos: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Exportar favoritos</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>No se han podido exportar los favoritos: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Los favoritos se han exportado correctamente.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n aplicación favorita.</numerusform>
            <numerusform>%n aplicaciones favoritas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n aplicación recomendada en esta categoría.</numerusform>
            <numerusform>%n aplicaciones recomendadas en esta categoría.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n resultado encontrado.</numerusform>
            <numerusform>%n resultados encontrados.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>Se ha importado %n favorito nuevo.</numerusform>
            <numerusform>Se han importado %n favoritos nuevos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automático (idioma del sistema)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Gestores de paquetes</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>Tarvello Keelgate funciona mejor cuando los dos gestores de paquetes están instalados en el sistema.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Fuente principal</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Comprobar estado</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Instalar WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>WinGet se instalará para el usuario actual con un script de PowerShell que usa solo fuentes oficiales de Microsoft (no requiere la aprobación de un administrador). La ventana se cierra automáticamente al terminar la instalación. El script completo aparece en los detalles.

¿Continuar?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Instalar Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Se ejecutará el comando de instalación oficial de Chocolatey en una sesión de PowerShell con privilegios elevados (Windows pedirá la aprobación de un administrador):

{0}

¿Continuar?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>No se ha podido iniciar la instalación. Esta función requiere Windows; si usas Windows, es posible que se haya rechazado la solicitud del Control de cuentas de usuario (UAC).</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>La instalación ha terminado, pero no se ha detectado {0}. Prueba a cerrar sesión en Windows y volver a iniciarla, y luego haz clic en &quot;Comprobar estado&quot;.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Comportamiento</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Modo de instalación</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silencioso</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interactivo</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>El modo Silencioso instala y actualiza sin mostrar las pantallas propias del instalador; el modo Interactivo muestra el asistente de instalación predeterminado del programa.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Buscar actualizaciones de aplicaciones al iniciar</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Buscar nuevas versiones de Tarvello Keelgate al iniciar</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Ejecutar siempre con privilegios de administrador</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Muchas acciones (instalar, actualizar o quitar aplicaciones) requieren privilegios de administrador. El cambio se aplicará la próxima vez que se inicie la aplicación.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostrar notificaciones</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Activar el registro de depuración</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostrar registro</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Borrar registro</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>El archivo de registro aún no existe.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>No se ha podido abrir el archivo de registro.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Registro borrado.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>No se ha podido borrar el archivo de registro.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Elementos ignorados</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>No hay elementos ignorados.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>No se ha podido guardar la configuración:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>No se han podido guardar las reglas de los elementos ignorados:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>La instalación ha terminado, pero Tarvello Keelgate no ha podido comprobar si {0} ya está instalado. Haz clic en &quot;Comprobar estado&quot; para volver a comprobarlo.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps instaladas</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Buscar apps</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>Archivo de configuración ilegible</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>No se ha podido leer el archivo de configuración, así que se usa la configuración predeterminada. Su contenido se ha guardado en:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Archivo de favoritos ilegible</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>No se ha podido leer el archivo de favoritos, así que la lista de favoritos está vacía. Su contenido se ha guardado en:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Error al iniciar</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>No se ha podido iniciar {0}:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>{0} ya se está ejecutando. No se ha podido traer su ventana al frente: ábrela desde el área de notificación.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Donar ahora</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>Tarvello Keelgate es 100 % gratuito y, como todo el software de Tarvello, se ha creado con la seguridad y la privacidad de los usuarios como máxima prioridad. Solo sigue adelante gracias a las donaciones. Si te gusta este proyecto, apoya su desarrollo con una donación.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Versión actual: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>No se ha podido comprobar si hay actualizaciones.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Última versión: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Estás usando la versión más reciente.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Error en la descarga. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Actualización descargada y lista para instalar.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>No se ha podido iniciar el instalador.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Estado de las actualizaciones</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Actualizaciones disponibles</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Versión instalada</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Última versión</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
</context>
</TS>
