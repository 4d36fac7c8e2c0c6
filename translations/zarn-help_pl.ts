<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help nie może uruchomić serwera VNC z folderu &quot;%1&quot;, ponieważ ścieżka tego folderu zawiera cudzysłów (&quot;). Proszę przenieść Zarn Help do folderu, którego ścieżka nie zawiera cudzysłowu, na przykład do folderu Aplikacje, i otworzyć go ponownie.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Nie znaleziono programu: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Nie można uruchomić &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Nie udało się utworzyć kanałów komunikacji (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Nie udało się uruchomić procesu (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>Wersja systemu jest niedostępna.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Proszę kliknąć „OK”, aby wrócić do okna.
Proszę kliknąć „Anuluj”, aby zatrzymać sesję i zakończyć Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Otwórz ustawienia &amp;nagrywania ekranu</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Otwórz ustawienia &amp;dostępności</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Uruchom mimo to</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help nie ma pozwolenia na nagrywanie ekranu, więc osoba udzielająca pomocy nie zobaczy żadnych okien. Proszę włączyć Zarn Help w: %1; macOS poprosi wtedy o zakończenie i ponowne otwarcie Zarn Help.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help nie ma pozwolenia na sterowanie myszą i klawiaturą, więc osoba udzielająca pomocy mogłaby tylko patrzeć. Proszę włączyć Zarn Help w: %1.</translation>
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
        <translation>oczekiwanie na połączenie</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>połączono</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>ponowna próba za %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>zatrzymano.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>brak połączenia z usługą pomocy</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>łączenie z usługą pomocy</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>brak połączenia z usługą pomocy, ponowna próba za %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>serwer VNC nieoczekiwanie zatrzymany</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>serwer nieoczekiwanie zatrzymany, ponowna próba za %1 s</translation>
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
        <translation>Uruchom VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Pokaż dziennik</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Uruchamiaj ponownie automatycznie</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Profil systemu</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Dziennik serwera</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Nie udało się zebrać profilu systemu na czas: ten profil jest niepełny.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Zatrzymaj VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Proszę najpierw wpisać ID otrzymane od osoby udzielającej pomocy.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>ID ma od jednej do czterech cyfr.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Osoba udzielająca pomocy jest połączona.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Może widzieć ten komputer i z niego korzystać.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Zatrzymaj VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Nie może już widzieć tego komputera ani z niego korzystać.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Osoba udzielająca pomocy rozłączyła się.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>Utracono połączenie z osobą udzielającą pomocy.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help nie może połączyć się z usługą pomocy.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Proszę sprawdzić połączenie z internetem.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>Serwer VNC nieoczekiwanie przestał działać.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help uruchomi go ponownie samodzielnie.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Proszę kliknąć „Uruchom VNC”, aby spróbować ponownie.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Zatrzymaj VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Pokaż Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>połączenie trwa %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>połączenie trwa %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>połączenie trwa %1 h %2 min</translation>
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
        <translation>Ustawienia systemowe</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Preferencje systemowe</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Prywatność i ochrona</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Ochrona i prywatność</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Prywatność</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Nagrywanie ekranu</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Nagrywanie ekranu i dźwięku systemowego</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Dostępność</translation>
    </message>
</context>
</TS>
