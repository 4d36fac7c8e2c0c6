<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>O Zarn Help não pode iniciar o servidor VNC a partir da pasta &quot;%1&quot; porque o caminho dessa pasta contém aspas duplas (&quot;). Mova o Zarn Help para uma pasta cujo caminho não tenha aspas duplas, como Aplicativos, e abra-o novamente.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Programa não encontrado: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Não foi possível executar &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Não foi possível criar os canais de comunicação (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Não foi possível iniciar o processo (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>A versão do sistema não está disponível.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Clique em “OK” para voltar à janela.
Clique em “Cancelar” para encerrar qualquer sessão e sair do Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Abrir ajustes de &amp;Gravação de Tela</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Abrir ajustes de A&amp;cessibilidade</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Iniciar mesmo assim</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>O Zarn Help não tem permissão para gravar a tela, então a pessoa que está ajudando você não veria nenhuma janela. Ative o Zarn Help em %1; depois o macOS pedirá que você saia do Zarn Help e o abra novamente.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>O Zarn Help não tem permissão para controlar o mouse e o teclado, então a pessoa que está ajudando você só poderia assistir. Ative o Zarn Help em %1.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>LTR for a language written left to right, RTL for one written right to left</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>waiting for client</source>
        <translation>aguardando conexão</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>conectado</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>nova tentativa em %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>parado.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>serviço de ajuda inacessível</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>conectando ao serviço de ajuda</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>serviço de ajuda inacessível, nova tentativa em %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>servidor VNC parou inesperadamente</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>servidor parou inesperadamente, nova tentativa em %1 s</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Start VNC</source>
        <translation>Iniciar VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostrar registro</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Reiniciar automaticamente</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Perfil do sistema</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Registro do servidor</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Não foi possível coletar a tempo o perfil do sistema: este perfil está incompleto.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Parar VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Primeiro digite o ID que você recebeu da pessoa que está ajudando você.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>O ID tem de um a quatro dígitos.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>A pessoa que está ajudando você está conectada.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Ela pode ver e usar este computador.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Parar VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Ela não pode mais ver nem usar este computador.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>A pessoa que está ajudando você se desconectou.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>A conexão com a pessoa que está ajudando você foi perdida.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>O Zarn Help não consegue se conectar ao serviço de ajuda.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Verifique a conexão com a internet.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>O servidor VNC parou inesperadamente.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>O Zarn Help vai reiniciá-lo sozinho.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Clique em “Iniciar VNC” para tentar de novo.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Parar VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Mostrar o Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>conectado há %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>conectado há %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>conectado há %1 h %2 min</translation>
    </message>
    <message>
        <source>Zarn Help: %1</source>
        <translation>Zarn Help: %1</translation>
    </message>
</context>
<context>
    <name>macOS</name>
    <message>
        <source>System Settings</source>
        <translation>Ajustes do Sistema</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Preferências do Sistema</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacidade e Segurança</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Segurança e Privacidade</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Gravação de Tela</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Gravação de Tela e Áudio do Sistema</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Acessibilidade</translation>
    </message>
</context>
</TS>
