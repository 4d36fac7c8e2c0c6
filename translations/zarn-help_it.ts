<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help non può avviare il server VNC dalla cartella &quot;%1&quot; perché il percorso di questa cartella contiene delle virgolette doppie (&quot;). Sposti Zarn Help in una cartella il cui percorso non contenga virgolette doppie, ad esempio Applicazioni, e lo riapra.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Programma non trovato: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Impossibile eseguire &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Impossibile creare i canali di comunicazione (pipe).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Impossibile avviare il processo (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>La versione del sistema non è disponibile.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Prema «OK» per tornare alla finestra.
Prema «Annulla» per interrompere ogni sessione e uscire da Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Apri le impostazioni di &amp;registrazione schermo</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Apri le impostazioni di a&amp;ccessibilità</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Avvia comunque</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help non ha il permesso di registrare lo schermo, quindi chi la aiuta non vedrebbe nessuna finestra. Attivi Zarn Help in %1; macOS le chiederà poi di uscire da Zarn Help e riaprirlo.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help non ha il permesso di controllare il mouse e la tastiera, quindi chi la aiuta potrebbe solo guardare. Attivi Zarn Help in %1.</translation>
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
        <translation>in attesa di connessione</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connesso</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>nuovo tentativo tra %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>interrotto.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>assistenza non raggiungibile</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>connessione all’assistenza</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>assistenza non raggiungibile, nuovo tentativo tra %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>server VNC arrestato inaspettatamente</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>server arrestato inaspettatamente, nuovo tentativo tra %1 s</translation>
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
        <translation>Avvia VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Mostra registro</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Riavvia automaticamente</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Profilo di sistema</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Registro del server</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Non è stato possibile raccogliere in tempo il profilo di sistema: questo profilo è incompleto.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Interrompi VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Inserisca prima l’ID che le ha dato chi la aiuta.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>L’ID ha da una a quattro cifre.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Chi la aiuta è connesso.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Può vedere e usare questo computer.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Interrompi VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Non può più vedere né usare questo computer.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Chi la aiuta si è disconnesso.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>La connessione con chi la aiuta si è interrotta.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help non riesce a raggiungere il servizio di assistenza.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Controlli la connessione a Internet.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>Il server VNC si è arrestato inaspettatamente.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help lo riavvierà da solo.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Prema «Avvia VNC» per riprovare.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Interrompi VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Mostra Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>connesso da %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>connesso da %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>connesso da %1 h %2 min</translation>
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
        <translation>Impostazioni di Sistema</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Preferenze di Sistema</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacy e sicurezza</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sicurezza e Privacy</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Registrazione schermo</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Registrazione schermo e audio di sistema</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accessibilità</translation>
    </message>
</context>
</TS>
