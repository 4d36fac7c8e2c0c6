<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>لا يمكن لـ Zarn Help تشغيل خادم VNC من المجلد &quot;%1&quot; لأن مسار هذا المجلد يحتوي على علامة اقتباس مزدوجة (&quot;). يُرجى نقل Zarn Help إلى مجلد لا يحتوي مساره على علامة اقتباس مزدوجة، مثل مجلد التطبيقات، ثم فتحه مرة أخرى.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>لم يتم العثور على البرنامج: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>تعذّر تشغيل &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>تعذّر إنشاء قنوات الاتصال (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>تعذّر بدء العملية (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>إصدار النظام غير متوفر.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>خطأ غير معروف</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>يُرجى الضغط على «حسنًا» للعودة إلى النافذة.
يُرجى الضغط على «ألغِ» لإيقاف أي جلسة وإنهاء Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>فتح إعدادات &amp;تسجيل الشاشة</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>فتح إعدادات تسهيلات الا&amp;ستخدام</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;بدء على أي حال</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;إنهاء</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>لا يُسمح لـ Zarn Help بتسجيل الشاشة، لذلك لن يرى الشخص الذي يساعدك أي نافذة. يُرجى تشغيل Zarn Help في %1، وبعد ذلك سيطلب منك macOS إنهاء Zarn Help وإعادة فتحه.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>لا يُسمح لـ Zarn Help بالتحكم في الماوس ولوحة المفاتيح، لذلك لن يتمكن الشخص الذي يساعدك إلا من المشاهدة. يُرجى تشغيل Zarn Help في %1.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>LTR for a language written left to right, RTL for one written right to left</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>waiting for client</source>
        <translation>في انتظار الاتصال</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>إعادة المحاولة بعد %1 ث</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>متوقف.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>تعذّر الوصول إلى خدمة المساعدة</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>جارٍ الاتصال بخدمة المساعدة</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>تعذّر الوصول إلى خدمة المساعدة، إعادة المحاولة بعد %1 ث</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>توقف خادم VNC بشكل غير متوقع</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>توقف الخادم بشكل غير متوقع، إعادة المحاولة بعد %1 ث</translation>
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
        <translation>بدء VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>عرض السجل</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>إعادة التشغيل تلقائيًا</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>ملف تعريف النظام</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>سجل الخادم</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(تعذّر جمع ملف تعريف النظام في الوقت المحدد: ملف التعريف هذا غير كامل.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>إيقاف VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>يُرجى أولًا كتابة رقم ID الذي أعطاك إياه الشخص الذي يساعدك.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>يتكوّن رقم ID من رقم واحد إلى أربعة أرقام.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>الشخص الذي يساعدك متصل الآن.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>يمكنه رؤية هذا الحاسوب واستخدامه.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>إيقاف VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>لم يعد بإمكانه رؤية هذا الحاسوب أو استخدامه.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>غادر الشخص الذي يساعدك.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>انقطع الاتصال بالشخص الذي يساعدك.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>يتعذّر على Zarn Help الوصول إلى خدمة المساعدة.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>يُرجى التحقق من الاتصال بالإنترنت.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>توقف خادم VNC بشكل غير متوقع.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>سيعيد Zarn Help تشغيله تلقائيًا.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>يُرجى الضغط على «بدء VNC» للمحاولة مجددًا.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>إيقاف VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>إظهار Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>متصل منذ %1 ث</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>متصل منذ %1 د</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>متصل منذ %1 س %2 د</translation>
    </message>
    <message>
        <source>Zarn Help: %1</source>
        <translation>‏Zarn Help: %1</translation>
    </message>
</context>
<context>
    <name>macOS</name>
    <message>
        <source>System Settings</source>
        <translation>إعدادات النظام</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>تفضيلات النظام</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>الخصوصية والأمن</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>الأمن والخصوصية</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>الخصوصية</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>تسجيل الشاشة</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>تسجيل الشاشة وصوت النظام</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>تسهيلات الاستخدام</translation>
    </message>
</context>
</TS>
