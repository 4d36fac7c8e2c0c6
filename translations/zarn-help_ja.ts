<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>フォルダ &quot;%1&quot; のパスに二重引用符（&quot;）が含まれているため、Zarn Help は VNC サーバをこのフォルダから起動できません。パスに二重引用符を含まないフォルダ（「アプリケーション」など）に Zarn Help を移動して、もう一度開いてください。</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>実行ファイルが見つかりません: &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; を実行できません: %2。</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>通信用のパイプ（pipe）を作成できませんでした。</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>プロセスを起動できませんでした（fork）。</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>システムのバージョンを取得できません。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>ウインドウに戻るには「OK」を押してください。
セッションを停止して Zarn Help を終了するには「キャンセル」を押してください。</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>「画面収録」の設定を開く(&amp;R)</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>「アクセシビリティ」の設定を開く(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>このまま開始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help には画面を収録する許可がないため、サポート担当者にはウインドウが何も見えません。%1 で Zarn Help をオンにしてください。そのあと macOS から、Zarn Help を終了して開き直すよう求められます。</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help にはマウスとキーボードを操作する許可がないため、サポート担当者は画面を見ることしかできません。%1 で Zarn Help をオンにしてください。</translation>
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
        <translation>接続を待っています</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>%1 秒後に再開します</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>停止しました。</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>ヘルプサービスに接続できません</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>ヘルプサービスに接続しています</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>ヘルプサービスに接続できません。%1 秒後に再開します</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC サーバが予期せず停止しました</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>サーバが予期せず停止しました。%1 秒後に再開します</translation>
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
        <translation>VNC を開始</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>自動的に再開</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>システムプロファイル</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>サーバのログ</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>（システムプロファイルを時間内に取得できませんでした。このプロファイルは途中までです。）</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC を停止</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>先に、サポート担当者から伝えられた ID を入力してください。</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>ID は 1～4 桁の数字です。</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>サポート担当者が接続しました。</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>このコンピュータを見たり操作したりできます。</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC を停止</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>このコンピュータを見たり操作したりすることはできなくなりました。</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>サポート担当者が切断しました。</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>サポート担当者との接続が切れました。</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help はヘルプサービスに接続できません。</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>インターネット接続を確認してください。</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>VNC サーバが予期せず停止しました。</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help が自動的に再開します。</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>もう一度試すには「VNC を開始」を押してください。</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>VNC を停止</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Zarn Help を表示</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>接続済み（%1 秒）</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>接続済み（%1 分）</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>接続済み（%1 時間 %2 分）</translation>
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
        <translation>システム設定</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>システム環境設定</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>プライバシーとセキュリティ</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>セキュリティとプライバシー</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>プライバシー</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>画面収録</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>画面収録とシステムオーディオ録音</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
</context>
</TS>
