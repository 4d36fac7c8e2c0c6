<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help kan de VNC-server niet starten vanuit de map &quot;%1&quot;, omdat het pad van die map een dubbel aanhalingsteken (&quot;) bevat. Verplaats Zarn Help naar een map waarvan het pad geen dubbel aanhalingsteken bevat, zoals Apps, en open het opnieuw.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Programma niet gevonden: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Kan &quot;%1&quot; niet uitvoeren: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>De communicatiekanalen (pipes) konden niet worden aangemaakt.</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Het proces kon niet worden gestart (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>De systeemversie is niet beschikbaar.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Onbekende fout</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Klik op ‘OK’ om terug te gaan naar het venster.
Klik op ‘Annuleren’ om een lopende sessie te stoppen en Zarn Help af te sluiten.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Instellingen voor scherm&amp;opname openen</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Instellingen voor &amp;toegankelijkheid openen</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>Toch &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help mag het scherm niet opnemen, dus degene die u helpt zou geen vensters zien. Zet Zarn Help aan bij %1; macOS vraagt u daarna om Zarn Help af te sluiten en opnieuw te openen.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help mag de muis en het toetsenbord niet bedienen, dus degene die u helpt zou alleen kunnen meekijken. Zet Zarn Help aan bij %1.</translation>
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
        <translation>wacht op verbinding</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbonden</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>nieuwe poging over %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>gestopt.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>helpdienst niet bereikbaar</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>verbinden met helpdienst</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>helpdienst niet bereikbaar, nieuwe poging over %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC-server onverwacht gestopt</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>server onverwacht gestopt, nieuwe poging over %1 s</translation>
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
        <translation>VNC starten</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Logboek tonen</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Automatisch opnieuw starten</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Systeemprofiel</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Serverlogboek</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Het systeemprofiel kon niet op tijd worden verzameld: dit profiel is onvolledig.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC stoppen</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Typ eerst de ID die u hebt gekregen van degene die u helpt.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>De ID bestaat uit één tot vier cijfers.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Degene die u helpt, is verbonden.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Die persoon kan deze computer zien en bedienen.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC stoppen</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Die persoon kan deze computer niet meer zien of bedienen.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Degene die u helpt, heeft de verbinding verbroken.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>De verbinding met degene die u helpt, is weggevallen.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help kan de helpdienst niet bereiken.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Controleer de internetverbinding.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>De VNC-server is onverwacht gestopt.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help start hem vanzelf opnieuw.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Klik op ‘VNC starten’ om het opnieuw te proberen.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>VNC stoppen</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Zarn Help tonen</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>%1 s verbonden</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>%1 min verbonden</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>%1 u %2 min verbonden</translation>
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
        <translation>Systeeminstellingen</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Systeemvoorkeuren</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacy en beveiliging</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Beveiliging en privacy</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Schermopname</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Scherm- en systeemaudio-opname</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Toegankelijkheid</translation>
    </message>
</context>
</TS>
