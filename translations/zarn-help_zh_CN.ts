<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help 无法从文件夹 &quot;%1&quot; 启动 VNC 服务器，因为该文件夹的路径中含有双引号（&quot;）。请将 Zarn Help 移到路径中没有双引号的文件夹（例如“应用程序”），然后重新打开。</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>找不到程序：&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>无法运行 &quot;%1&quot;：%2。</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>无法创建通信管道（pipe）。</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>无法启动进程（fork）。</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>无法获取系统版本。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>请点按“确定”返回窗口。
请点按“取消”停止所有会话并退出 Zarn Help。</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>打开“屏幕录制”设置(&amp;R)</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>打开“辅助功能”设置(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>仍然开始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help 没有录制屏幕的权限，因此为您提供帮助的人将看不到任何窗口。请在“%1”中打开 Zarn Help；随后 macOS 会请您退出并重新打开 Zarn Help。</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help 没有控制鼠标和键盘的权限，因此为您提供帮助的人只能观看。请在“%1”中打开 Zarn Help。</translation>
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
        <translation>正在等待连接</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>%1 秒后重新开始</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>已停止。</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>无法连接到帮助服务</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>正在连接帮助服务</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>无法连接到帮助服务，%1 秒后重新开始</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC 服务器意外停止</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>服务器意外停止，%1 秒后重新开始</translation>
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
        <translation>开始 VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>显示日志</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>自动重新开始</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>系统概况</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>服务器日志</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>（未能及时收集系统概况：此概况不完整。）</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>停止 VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>请先输入为您提供帮助的人告诉您的 ID。</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>ID 为一至四位数字。</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>为您提供帮助的人已连接。</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>对方可以查看和使用这台电脑。</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>停止 VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>对方已无法再查看或使用这台电脑。</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>为您提供帮助的人已离开。</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>与为您提供帮助的人的连接已断开。</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help 无法连接到帮助服务。</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>请检查互联网连接。</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>VNC 服务器意外停止。</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help 会自动重新启动它。</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>请按“开始 VNC”重试。</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>停止 VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>显示 Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>已连接 %1 秒</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>已连接 %1 分钟</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>已连接 %1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>Zarn Help: %1</source>
        <translation>Zarn Help：%1</translation>
    </message>
</context>
<context>
    <name>macOS</name>
    <message>
        <source>System Settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>系统偏好设置</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>隐私与安全性</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>安全性与隐私</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>屏幕录制</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>录屏与系统录音</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>辅助功能</translation>
    </message>
</context>
</TS>
