<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help kann den VNC-Server nicht aus dem Ordner &quot;%1&quot; starten, weil der Pfad dieses Ordners ein doppeltes Anführungszeichen (&quot;) enthält. Bitte verschieben Sie Zarn Help in einen Ordner, dessen Pfad kein doppeltes Anführungszeichen enthält, zum Beispiel „Programme“, und öffnen Sie es erneut.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Programmdatei nicht gefunden: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; kann nicht ausgeführt werden: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Die Datenkanäle (Pipes) konnten nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Der Prozess konnte nicht gestartet werden (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>Die Systemversion ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Klicken Sie auf „OK“, um zum Fenster zurückzukehren.
Klicken Sie auf „Abbrechen“, um eine laufende Sitzung zu stoppen und Zarn Help zu beenden.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Einstellungen für &amp;Bildschirmaufnahme öffnen</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Einstellungen für Bedienungs&amp;hilfen öffnen</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Trotzdem starten</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help darf den Bildschirm nicht aufnehmen, daher würde Ihre Ansprechperson keine Fenster sehen. Schalten Sie Zarn Help unter %1 ein; macOS bittet Sie dann, Zarn Help zu beenden und erneut zu öffnen.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help darf Maus und Tastatur nicht steuern, daher könnte Ihre Ansprechperson nur zusehen. Schalten Sie Zarn Help unter %1 ein.</translation>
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
        <translation>wartet auf Verbindung</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>Neustart in %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>beendet.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>Hilfedienst nicht erreichbar</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>verbindet mit dem Hilfedienst</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>Hilfedienst nicht erreichbar, Neustart in %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC-Server unerwartet beendet</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>Server unerwartet beendet, Neustart in %1 s</translation>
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
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Automatisch neu starten</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Systemprofil</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Serverprotokoll</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Das Systemprofil konnte nicht rechtzeitig erfasst werden: Dieses Profil ist unvollständig.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC beenden</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Geben Sie zuerst die ID ein, die Sie von Ihrer Ansprechperson erhalten haben.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>Die ID hat eine bis vier Ziffern.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Ihre Ansprechperson ist verbunden.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Ihre Ansprechperson kann diesen Computer sehen und bedienen.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC beenden</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Ihre Ansprechperson kann diesen Computer nicht mehr sehen oder bedienen.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Ihre Ansprechperson hat die Verbindung beendet.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>Die Verbindung zu Ihrer Ansprechperson wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help kann den Hilfedienst nicht erreichen.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Bitte prüfen Sie die Internetverbindung.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>Der VNC-Server wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help startet ihn von selbst neu.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Klicken Sie auf „VNC starten“, um es erneut zu versuchen.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>VNC beenden</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Zarn Help anzeigen</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>verbunden seit %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>verbunden seit %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>verbunden seit %1 h %2 min</translation>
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
        <translation>Systemeinstellungen</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Systemeinstellungen</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Datenschutz &amp; Sicherheit</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Bildschirm- &amp; Systemaudioaufnahme</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Bedienungshilfen</translation>
    </message>
</context>
</TS>
