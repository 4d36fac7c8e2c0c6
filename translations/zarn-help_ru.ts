<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help не может запустить сервер VNC из папки &quot;%1&quot;, потому что путь к этой папке содержит двойную кавычку (&quot;). Пожалуйста, переместите Zarn Help в папку, путь к которой не содержит двойных кавычек, например в «Программы», и откройте его снова.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Программа не найдена: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Не удаётся запустить &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Не удалось создать каналы связи (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Не удалось запустить процесс (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>Версия системы недоступна.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Нажмите «OK», чтобы вернуться к окну.
Нажмите «Отмена», чтобы остановить сеанс и выйти из Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Открыть настройки &amp;записи экрана</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Открыть настройки &amp;универсального доступа</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Всё равно запустить</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыйти</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help не разрешено записывать экран, поэтому тот, кто вам помогает, не увидит ни одного окна. Включите Zarn Help в разделе %1; затем macOS попросит вас выйти из Zarn Help и открыть его снова.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help не разрешено управлять мышью и клавиатурой, поэтому тот, кто вам помогает, сможет только смотреть. Включите Zarn Help в разделе %1.</translation>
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
        <translation>ожидание подключения</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>подключено</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>новая попытка через %1 с</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>остановлено.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>служба помощи недоступна</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>подключение к службе помощи</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>служба помощи недоступна, новая попытка через %1 с</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC-сервер неожиданно остановился</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>сервер неожиданно остановился, новая попытка через %1 с</translation>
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
        <translation>Запустить VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Показать журнал</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Перезапускать автоматически</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Профиль системы</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Журнал сервера</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Не удалось вовремя собрать профиль системы: этот профиль неполный.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Остановить VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Сначала введите ID, который вам дал тот, кто вам помогает.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>ID содержит от одной до четырёх цифр.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Тот, кто вам помогает, подключён.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Он может видеть этот компьютер и управлять им.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Остановить VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Он больше не может видеть этот компьютер и управлять им.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Тот, кто вам помогает, отключился.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>Соединение с тем, кто вам помогает, потеряно.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help не может связаться со службой помощи.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>VNC-сервер неожиданно остановился.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help сам запустит его снова.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Нажмите «Запустить VNC», чтобы попробовать снова.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Остановить VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Показать Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>подключено %1 с</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>подключено %1 мин</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>подключено %1 ч %2 мин</translation>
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
        <translation>Системные настройки</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Системные настройки</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Конфиденциальность и безопасность</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Защита и безопасность</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Конфиденциальность</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Запись экрана</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Запись экрана и системного звука</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Универсальный доступ</translation>
    </message>
</context>
</TS>
