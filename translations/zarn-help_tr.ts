<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help, VNC sunucusunu &quot;%1&quot; klasöründen başlatamıyor, çünkü bu klasörün yolunda çift tırnak işareti (&quot;) var. Lütfen Zarn Help&apos;i yolunda çift tırnak işareti olmayan bir klasöre, örneğin Uygulamalar klasörüne taşıyın ve yeniden açın.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Program bulunamadı: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; çalıştırılamıyor: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>İletişim kanalları (pipe) oluşturulamadı.</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>İşlem başlatılamadı (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>Sistem sürümü alınamıyor.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Bilinmeyen hata</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Pencereye dönmek için “Tamam” düğmesine basın.
Oturumu durdurup Zarn Help&apos;ten çıkmak için “İptal” düğmesine basın.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>&amp;Ekran Kaydı ayarlarını aç</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>E&amp;rişilebilirlik ayarlarını aç</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Yine de başlat</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Çık</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help&apos;in ekranı kaydetme izni yok; bu yüzden size yardım eden kişi hiçbir pencere göremez. Zarn Help&apos;i %1 bölümünde açın; macOS ardından Zarn Help&apos;ten çıkıp yeniden açmanızı isteyecektir.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help&apos;in fareyi ve klavyeyi denetleme izni yok; bu yüzden size yardım eden kişi yalnızca izleyebilir. Zarn Help&apos;i %1 bölümünde açın.</translation>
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
        <translation>bağlantı bekleniyor</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>bağlandı</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>%1 sn sonra yeniden denenecek</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>durduruldu.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>yardım hizmetine ulaşılamıyor</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>yardım hizmetine bağlanılıyor</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>yardım hizmetine ulaşılamıyor, %1 sn sonra yeniden denenecek</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>VNC sunucusu beklenmedik şekilde durdu</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>sunucu beklenmedik şekilde durdu, %1 sn sonra yeniden denenecek</translation>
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
        <translation>VNC&apos;yi başlat</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Günlüğü göster</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Otomatik olarak yeniden başlat</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Sistem profili</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Sunucu günlüğü</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Sistem profili zamanında toplanamadı: bu profil eksik.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC&apos;yi durdur</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Lütfen önce size yardım eden kişinin verdiği ID&apos;yi girin.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>ID bir ila dört rakamdan oluşur.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>Size yardım eden kişi bağlandı.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Bu bilgisayarı görebilir ve kullanabilir.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>VNC&apos;yi durdur</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Artık bu bilgisayarı göremez ve kullanamaz.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>Size yardım eden kişi bağlantıdan ayrıldı.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>Size yardım eden kişiyle bağlantı koptu.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help yardım hizmetine ulaşamıyor.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>İnternet bağlantınızı kontrol edin.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>VNC sunucusu beklenmedik şekilde durdu.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help onu kendiliğinden yeniden başlatacak.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Yeniden denemek için “VNC&apos;yi başlat” düğmesine basın.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>VNC&apos;yi durdur</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Zarn Help&apos;i göster</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>bağlantı süresi: %1 sn</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>bağlantı süresi: %1 dk</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>bağlantı süresi: %1 sa %2 dk</translation>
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
        <translation>Sistem Ayarları</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Sistem Tercihleri</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Gizlilik ve Güvenlik</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Güvenlik ve Gizlilik</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Gizlilik</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Ekran Kaydı</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Ekran ve Sistem Sesi Kaydı</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Erişilebilirlik</translation>
    </message>
</context>
</TS>
