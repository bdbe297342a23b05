<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AppCard</name>
    <message>
        <source>Unknown publisher</source>
        <translation>Editor desconhecido</translation>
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
        <translation>Nova versão disponível</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Atualizado</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
</context>
<context>
    <name>AppDetailsDialog</name>
    <message>
        <source>Not available</source>
        <translation>Não disponível</translation>
    </message>
    <message>
        <source>Details - {0}</source>
        <translation>Detalhes - {0}</translation>
    </message>
    <message>
        <source>Installed version</source>
        <translation>Versão instalada</translation>
    </message>
    <message>
        <source>Install date</source>
        <translation>Data de instalação</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>System Registry</source>
        <translation>Registro do sistema</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to get an overview of your system.</source>
        <translation>Clique em &quot;Verificar agora&quot; para obter uma visão geral do sistema.</translation>
    </message>
    <message>
        <source>Applications found</source>
        <translation>Aplicativos encontrados</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Atualizados</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Atualizações disponíveis</translation>
    </message>
    <message>
        <source>Detected by</source>
        <translation>Detectados por</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Painel</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Verificar agora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Verificação em andamento, isso pode levar alguns segundos...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Falha na verificação: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Nenhum aplicativo encontrado. Isso é esperado em sistemas que não são Windows ou se nenhuma fonte de detecção estiver disponível.</translation>
    </message>
    <message>
        <source>Overview updated.</source>
        <translation>Visão geral atualizada.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Última verificação: {0}</translation>
    </message>
</context>
<context>
    <name>IgnoredItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>Ignorado</translation>
    </message>
    <message>
        <source>Version {0} ignored</source>
        <translation>Versão {0} ignorada</translation>
    </message>
    <message>
        <source>Ignored forever</source>
        <translation>Ignorado para sempre</translation>
    </message>
    <message>
        <source>Ignored until {0}</source>
        <translation>Ignorado até {0}</translation>
    </message>
</context>
<context>
    <name>InfoScreen</name>
    <message>
        <source>Info</source>
        <translation>Informações</translation>
    </message>
    <message>
        <source>Version {0}</source>
        <translation>Versão {0}</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Tarvello Keelgate scans your system for installed applications and lets you know when a newer version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey).</source>
        <translation>O Tarvello Keelgate verifica o sistema em busca de aplicativos instalados e avisa quando há uma versão mais recente disponível, usando um sistema de detecção híbrido (Registro do Windows, WinGet e Chocolatey).</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Visitar site</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notas de versão</translation>
    </message>
    <message>
        <source>Support the Project</source>
        <translation>Apoiar o projeto</translation>
    </message>
    <message>
        <source>© 2025 Tarvello. All rights reserved.</source>
        <translation>© 2025 Tarvello. Todos os direitos reservados.</translation>
    </message>
</context>
<context>
    <name>InstalledAppsScreen</name>
    <message>
        <source>Update (silent)</source>
        <translation>Atualizar (silencioso)</translation>
    </message>
    <message>
        <source>Update (interactive)</source>
        <translation>Atualizar (interativo)</translation>
    </message>
    <message>
        <source>Uninstall (silent)</source>
        <translation>Desinstalar (silencioso)</translation>
    </message>
    <message>
        <source>Uninstall (interactive)</source>
        <translation>Desinstalar (interativo)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Desenvolvedor</translation>
    </message>
    <message>
        <source>Name + Version</source>
        <translation>Nome + versão</translation>
    </message>
    <message>
        <source>Developer + Name + Version</source>
        <translation>Desenvolvedor + nome + versão</translation>
    </message>
    <message>
        <source>Open install location</source>
        <translation>Abrir local de instalação</translation>
    </message>
    <message>
        <source>Go to website</source>
        <translation>Ir para o site</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Ignore this version only</source>
        <translation>Ignorar somente esta versão</translation>
    </message>
    <message>
        <source>Ignore forever</source>
        <translation>Ignorar para sempre</translation>
    </message>
    <message>
        <source>Ignore for 1 week</source>
        <translation>Ignorar por 1 semana</translation>
    </message>
    <message>
        <source>Ignore for 1 month</source>
        <translation>Ignorar por 1 mês</translation>
    </message>
    <message>
        <source>Ignore for 3 months</source>
        <translation>Ignorar por 3 meses</translation>
    </message>
    <message>
        <source>Ignore for 6 months</source>
        <translation>Ignorar por 6 meses</translation>
    </message>
    <message>
        <source>Ignore for 1 year</source>
        <translation>Ignorar por 1 ano</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Pesquisar online</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Desinstalar</translation>
    </message>
    <message>
        <source>Are you sure you want to uninstall {0}?</source>
        <translation>Tem certeza de que deseja desinstalar {0}?</translation>
    </message>
    <message>
        <source>No further details were returned.</source>
        <translation>Nenhuma informação adicional foi retornada.</translation>
    </message>
    <message>
        <source>Press &quot;Scan now&quot; to detect installed applications and available updates.</source>
        <translation>Clique em &quot;Verificar agora&quot; para detectar os aplicativos instalados e as atualizações disponíveis.</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Atualizar tudo</translation>
    </message>
    <message>
        <source>Search installed apps...</source>
        <translation>Pesquisar apps instalados...</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps instalados</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Verificar agora</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>Scan in progress, this may take a few seconds...</source>
        <translation>Verificação em andamento, isso pode levar alguns segundos...</translation>
    </message>
    <message>
        <source>Scan failed: {0}</source>
        <translation>Falha na verificação: {0}</translation>
    </message>
    <message>
        <source>No applications found. This is expected on non-Windows systems or if no detection source is available.</source>
        <translation>Nenhum aplicativo encontrado. Isso é esperado em sistemas que não são Windows ou se nenhuma fonte de detecção estiver disponível.</translation>
    </message>
    <message>
        <source>Last scan: {0}</source>
        <translation>Última verificação: {0}</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Atualizando...</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was updated, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; foi atualizado, mas o computador precisa ser reiniciado para concluir o processo. Ele NÃO foi reiniciado automaticamente — reinicie-o quando for conveniente.</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was uninstalled, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; foi desinstalado, mas o computador precisa ser reiniciado para concluir o processo. Ele NÃO foi reiniciado automaticamente — reinicie-o quando for conveniente.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Reinicialização necessária</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Falha na atualização</translation>
    </message>
    <message>
        <source>The update could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Não foi possível concluir a atualização de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Uninstall failed</source>
        <translation>Falha na desinstalação</translation>
    </message>
    <message>
        <source>The uninstall could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Não foi possível concluir a desinstalação de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Não foi possível salvar as regras dos itens ignorados:
{0}</translation>
    </message>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n aplicativo encontrado | {1} para atualizar</numerusform>
            <numerusform>%n aplicativos encontrados | {1} para atualizar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Missing dependencies</source>
        <translation>Dependências ausentes</translation>
    </message>
    <message>
        <source>A dependency required for the app to work is missing. Go to Settings to install it, otherwise some features (installing, updating, or removing applications) may not work correctly.</source>
        <translation>Está faltando uma dependência necessária para o funcionamento do aplicativo. Acesse Configurações para instalá-la; caso contrário, alguns recursos (instalar, atualizar ou remover aplicativos) podem não funcionar corretamente.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Update started</source>
        <translation>Atualização iniciada</translation>
    </message>
    <message>
        <source>Updating {0}...</source>
        <translation>Atualizando {0}...</translation>
    </message>
    <message>
        <source>Uninstall started</source>
        <translation>Desinstalação iniciada</translation>
    </message>
    <message>
        <source>Uninstalling {0}...</source>
        <translation>Desinstalando {0}...</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Verificação concluída</translation>
    </message>
    <message>
        <source>Show Keelgate</source>
        <translation>Mostrar Keelgate</translation>
    </message>
    <message>
        <source>Scan now</source>
        <translation>Verificar agora</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Atualizando %n aplicativo...</numerusform>
            <numerusform>Atualizando %n aplicativos...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n aplicativo encontrado, {1} com uma nova versão disponível.</numerusform>
            <numerusform>%n aplicativos encontrados, {1} com uma nova versão disponível.</numerusform>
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
        <translation>Nenhuma informação adicional foi retornada.</translation>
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
        <translation>Reinicialização necessária</translation>
    </message>
    <message>
        <source>&quot;{0}&quot; was installed, but your computer needs to restart to finish the process. It was NOT restarted automatically — please restart it whenever you&apos;re ready.</source>
        <translation>&quot;{0}&quot; foi instalado, mas o computador precisa ser reiniciado para concluir o processo. Ele NÃO foi reiniciado automaticamente — reinicie-o quando for conveniente.</translation>
    </message>
    <message>
        <source>Install failed</source>
        <translation>Falha na instalação</translation>
    </message>
    <message>
        <source>The installation could not be completed for &quot;{0}&quot;.

{1}</source>
        <translation>Não foi possível concluir a instalação de &quot;{0}&quot;.

{1}</translation>
    </message>
    <message>
        <source>Install (silent)</source>
        <translation>Instalar (silencioso)</translation>
    </message>
    <message>
        <source>Install (interactive)</source>
        <translation>Instalar (interativo)</translation>
    </message>
    <message>
        <source>Search on the Web</source>
        <translation>Pesquisar na Web</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Remover dos favoritos</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Adicionar aos favoritos</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
</context>
<context>
    <name>ResultDetailsDialog</name>
    <message>
        <source>Details - {0}</source>
        <translation>Detalhes - {0}</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Carregando...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Não disponível</translation>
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
        <translation>Produtividade e escritório</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Desenvolvimento</translation>
    </message>
    <message>
        <source>Multimedia</source>
        <translation>Multimídia</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Gráficos e design</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Comunicação</translation>
    </message>
    <message>
        <source>System Utilities</source>
        <translation>Utilitários do sistema</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Segurança e privacidade</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation>Jogos</translation>
    </message>
    <message>
        <source>Compression &amp; File Management</source>
        <translation>Compactação e gerenciamento de arquivos</translation>
    </message>
    <message>
        <source>Messaging</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Filesharing</source>
        <translation>Troca de arquivos</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Outros</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Pesquisar apps</translation>
    </message>
    <message>
        <source>Type a name and press Search, or pick a category below. If an application doesn&apos;t show as installed, go to Installed Apps or Dashboard and run a scan.</source>
        <translation>Digite um nome e clique em Pesquisar ou escolha uma das categorias abaixo. Se um aplicativo não aparecer como instalado, acesse Apps instalados ou Painel e faça uma verificação.</translation>
    </message>
    <message>
        <source>Search for software...</source>
        <translation>Pesquisar software...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import favorites from a JSON file</source>
        <translation>Importar favoritos de um arquivo JSON</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export favorites to a JSON file</source>
        <translation>Exportar favoritos para um arquivo JSON</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Pesquisando...</translation>
    </message>
    <message>
        <source>Searching, this may take a few seconds...</source>
        <translation>Pesquisando, isso pode levar alguns segundos...</translation>
    </message>
    <message>
        <source>Search failed: {0}</source>
        <translation>Falha na pesquisa: {0}</translation>
    </message>
    <message>
        <source>No results found. This is expected on non-Windows systems, if no detection source is available, or if nothing matched your search.</source>
        <translation>Nenhum resultado encontrado. Isso é esperado em sistemas que não são Windows, se nenhuma fonte de detecção estiver disponível ou se nada corresponder à sua pesquisa.</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Importar favoritos</translation>
    </message>
    <message>
        <source>Could not import favorites: {0}</source>
        <translation>Não foi possível importar os favoritos: {0}</translation>
    </message>
    <message>
        <source>Export Favorites</source>
        <translation>Exportar favoritos</translation>
    </message>
    <message>
        <source>Could not export favorites: {0}</source>
        <translation>Não foi possível exportar os favoritos: {0}</translation>
    </message>
    <message>
        <source>Favorites exported successfully.</source>
        <translation>Favoritos exportados com sucesso.</translation>
    </message>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n aplicativo favorito.</numerusform>
            <numerusform>%n aplicativos favoritos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n aplicativo recomendado nesta categoria.</numerusform>
            <numerusform>%n aplicativos recomendados nesta categoria.</numerusform>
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
            <numerusform>%n novo favorito importado.</numerusform>
            <numerusform>%n novos favoritos importados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Idioma da interface</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automático (idioma do sistema)</translation>
    </message>
    <message>
        <source>Package Managers</source>
        <translation>Gerenciadores de pacotes</translation>
    </message>
    <message>
        <source>Tarvello Keelgate works best when both package managers are installed on your system.</source>
        <translation>O Tarvello Keelgate funciona melhor quando os dois gerenciadores de pacotes estão instalados no sistema.</translation>
    </message>
    <message>
        <source>Primary source</source>
        <translation>Fonte principal</translation>
    </message>
    <message>
        <source>Refresh status</source>
        <translation>Atualizar status</translation>
    </message>
    <message>
        <source>Install WinGet</source>
        <translation>Instalar WinGet</translation>
    </message>
    <message>
        <source>WinGet will be installed for the current user with a PowerShell script that uses only official Microsoft sources (no administrator approval needed). The window closes automatically when the installation is complete. The full script is shown in the details.

Continue?</source>
        <translation>O WinGet será instalado para o usuário atual com um script do PowerShell que usa somente fontes oficiais da Microsoft (não é necessária a aprovação de um administrador). A janela será fechada automaticamente quando a instalação for concluída. O script completo é mostrado nos detalhes.

Deseja continuar?</translation>
    </message>
    <message>
        <source>Install Chocolatey</source>
        <translation>Instalar Chocolatey</translation>
    </message>
    <message>
        <source>This will run Chocolatey&apos;s official installation command in an elevated PowerShell session (Windows will ask for administrator approval):

{0}

Continue?</source>
        <translation>Isso executará o comando de instalação oficial do Chocolatey em uma sessão do PowerShell com privilégios elevados (o Windows solicitará a aprovação de um administrador):

{0}

Deseja continuar?</translation>
    </message>
    <message>
        <source>Could not start the installation. This feature requires Windows; if you&apos;re on Windows, the UAC prompt may have been declined.</source>
        <translation>Não foi possível iniciar a instalação. Este recurso requer o Windows; se você estiver usando o Windows, a solicitação do Controle de Conta de Usuário (UAC) pode ter sido recusada.</translation>
    </message>
    <message>
        <source>The installation has finished, but {0} was not detected. Try signing out of Windows and back in, then click &quot;Refresh status&quot;.</source>
        <translation>A instalação foi concluída, mas {0} não foi detectado. Tente sair do Windows e entrar novamente e, em seguida, clique em &quot;Atualizar status&quot;.</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Comportamento</translation>
    </message>
    <message>
        <source>Installation mode</source>
        <translation>Modo de instalação</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silencioso</translation>
    </message>
    <message>
        <source>Interactive</source>
        <translation>Interativo</translation>
    </message>
    <message>
        <source>Silent installs and updates without showing the installer&apos;s own screens; Interactive shows the program&apos;s default setup wizard.</source>
        <translation>O modo Silencioso instala e atualiza sem mostrar as telas do próprio instalador; o modo Interativo mostra o assistente de instalação padrão do programa.</translation>
    </message>
    <message>
        <source>Scan for updates on startup</source>
        <translation>Verificar atualizações ao iniciar</translation>
    </message>
    <message>
        <source>Check for new versions of Tarvello Keelgate on startup</source>
        <translation>Procurar novas versões do Tarvello Keelgate ao iniciar</translation>
    </message>
    <message>
        <source>Always run with administrator privileges</source>
        <translation>Sempre executar com privilégios de administrador</translation>
    </message>
    <message>
        <source>Many actions (installing, updating, or removing applications) require administrator privileges. This takes effect the next time the app is started.</source>
        <translation>Muitas ações (instalar, atualizar ou remover aplicativos) exigem privilégios de administrador. A alteração entrará em vigor na próxima vez que o aplicativo for iniciado.</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostrar notificações</translation>
    </message>
    <message>
        <source>Enable debug logging</source>
        <translation>Ativar log de depuração</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostrar log</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Limpar log</translation>
    </message>
    <message>
        <source>The log file does not exist yet.</source>
        <translation>O arquivo de log ainda não existe.</translation>
    </message>
    <message>
        <source>Could not open the log file.</source>
        <translation>Não foi possível abrir o arquivo de log.</translation>
    </message>
    <message>
        <source>Log cleared.</source>
        <translation>Log limpo.</translation>
    </message>
    <message>
        <source>Could not clear the log file.</source>
        <translation>Não foi possível limpar o arquivo de log.</translation>
    </message>
    <message>
        <source>Ignored Items</source>
        <translation>Itens ignorados</translation>
    </message>
    <message>
        <source>No ignored items.</source>
        <translation>Nenhum item ignorado.</translation>
    </message>
    <message>
        <source>The settings could not be saved:
{0}</source>
        <translation>Não foi possível salvar as configurações:
{0}</translation>
    </message>
    <message>
        <source>The ignore rules could not be saved:
{0}</source>
        <translation>Não foi possível salvar as regras dos itens ignorados:
{0}</translation>
    </message>
    <message>
        <source>The installation has finished, but Tarvello Keelgate could not check whether {0} is now installed. Click &quot;Refresh status&quot; to check again.</source>
        <translation>A instalação foi concluída, mas o Tarvello Keelgate não conseguiu verificar se {0} está instalado agora. Clique em &quot;Atualizar status&quot; para verificar novamente.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Painel</translation>
    </message>
    <message>
        <source>Installed Apps</source>
        <translation>Apps instalados</translation>
    </message>
    <message>
        <source>Search Apps</source>
        <translation>Pesquisar apps</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informações</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Settings file unreadable</source>
        <translation>Arquivo de configurações ilegível</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the default settings are used. Its content was kept as:
{0}</source>
        <translation>Não foi possível ler o arquivo de configurações, por isso as configurações padrão estão sendo usadas. O conteúdo dele foi guardado em:
{0}</translation>
    </message>
    <message>
        <source>Favorites file unreadable</source>
        <translation>Arquivo de favoritos ilegível</translation>
    </message>
    <message>
        <source>The favorites file could not be read, so the list of favorites is empty. Its content was kept as:
{0}</source>
        <translation>Não foi possível ler o arquivo de favoritos, por isso a lista de favoritos está vazia. O conteúdo dele foi guardado em:
{0}</translation>
    </message>
    <message>
        <source>Start-up failed</source>
        <translation>Falha ao iniciar</translation>
    </message>
    <message>
        <source>{0} could not start:
{1}</source>
        <translation>Não foi possível iniciar o {0}:
{1}</translation>
    </message>
    <message>
        <source>{0} is already running. Its window could not be brought to the front: open it from the notification area.</source>
        <translation>O {0} já está em execução. Não foi possível trazer a janela dele para a frente: abra-a pela área de notificação.</translation>
    </message>
</context>
<context>
    <name>SupportCard</name>
    <message>
        <source>Donate Now</source>
        <translation>Doar agora</translation>
    </message>
    <message>
        <source>Tarvello Keelgate is 100% free, built - like all Tarvello software - with users&apos; Security and Privacy as the top priority. It only stays alive thanks to donations. If you like this project, support its development with a donation.</source>
        <translation>O Tarvello Keelgate é 100% gratuito e, como todo software da Tarvello, foi criado com a segurança e a privacidade dos usuários como prioridade máxima. Ele só continua existindo graças às doações. Se você gosta deste projeto, apoie o desenvolvimento com uma doação.</translation>
    </message>
</context>
<context>
    <name>UpdateCheckCard</name>
    <message>
        <source>Check for Updates</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Current version: {0}</source>
        <translation>Versão atual: {0}</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Procurando...</translation>
    </message>
    <message>
        <source>Could not check for updates.</source>
        <translation>Não foi possível procurar atualizações.</translation>
    </message>
    <message>
        <source>Latest version: {0}</source>
        <translation>Última versão: {0}</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Atualizar agora</translation>
    </message>
    <message>
        <source>You&apos;re using the latest version.</source>
        <translation>Você está usando a versão mais recente.</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Baixando...</translation>
    </message>
    <message>
        <source>Download failed. Please try again.</source>
        <translation>Falha no download. Tente novamente.</translation>
    </message>
    <message>
        <source>Update downloaded and ready to install.</source>
        <translation>Atualização baixada e pronta para instalar.</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Instalar atualização</translation>
    </message>
    <message>
        <source>Could not start the installer.</source>
        <translation>Não foi possível iniciar o instalador.</translation>
    </message>
</context>
<context>
    <name>UpdateStatusChartCard</name>
    <message>
        <source>Update Status</source>
        <translation>Status das atualizações</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Atualizados</translation>
    </message>
    <message>
        <source>Updates available</source>
        <translation>Atualizações disponíveis</translation>
    </message>
</context>
<context>
    <name>_ColumnHeader</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Installed Version</source>
        <translation>Versão instalada</translation>
    </message>
    <message>
        <source>Latest Version</source>
        <translation>Última versão</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Ação</translation>
    </message>
</context>
</TS>
