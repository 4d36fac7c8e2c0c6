<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help no puede iniciar el servidor VNC desde la carpeta &quot;%1&quot; porque la ruta de esa carpeta contiene comillas dobles (&quot;). Mueva Zarn Help a una carpeta cuya ruta no contenga comillas dobles, por ejemplo Aplicaciones, y vuelva a abrirlo.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>No se encuentra el programa: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>No se puede ejecutar &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>No se pudieron crear los canales de comunicación (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>No se pudo iniciar el proceso (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>La versión del sistema no está disponible.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Pulse «Aceptar» para volver a la ventana.
Pulse «Cancelar» para detener cualquier sesión y salir de Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Abrir ajustes de &amp;grabación de pantalla</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Abrir ajustes de a&amp;ccesibilidad</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Iniciar de todos modos</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help no tiene permiso para grabar la pantalla, así que la persona que le ayuda no vería ninguna ventana. Active Zarn Help en %1; después macOS le pedirá que salga de Zarn Help y lo vuelva a abrir.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help no tiene permiso para controlar el ratón y el teclado, así que la persona que le ayuda solo podría mirar. Active Zarn Help en %1.</translation>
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
        <translation>esperando la conexión</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>conectado</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>nuevo intento en %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>detenido.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>servicio de ayuda inaccesible</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>conectando con el servicio de ayuda</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>servicio de ayuda inaccesible, nuevo intento en %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>servidor VNC detenido inesperadamente</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>servidor detenido inesperadamente, nuevo intento en %1 s</translation>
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
        <translation>Reiniciar automáticamente</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Perfil del sistema</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Registro del servidor</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(No se pudo recopilar a tiempo el perfil del sistema: este perfil está incompleto.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Detener VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Primero escriba el ID que le dio la persona que le ayuda.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>El ID tiene de uno a cuatro dígitos.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>La persona que le ayuda está conectada.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Puede ver y usar este equipo.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Detener VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Ya no puede ver ni usar este equipo.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>La persona que le ayuda se ha desconectado.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>Se perdió la conexión con la persona que le ayuda.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help no puede conectar con el servicio de ayuda.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Compruebe la conexión a Internet.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>El servidor VNC se detuvo de forma inesperada.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help lo reiniciará por sí solo.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Pulse «Iniciar VNC» para volver a intentarlo.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Detener VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Mostrar Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>conectado desde hace %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>conectado desde hace %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>conectado desde hace %1 h %2 min</translation>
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
        <translation>Ajustes del Sistema</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Preferencias del Sistema</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Privacidad y seguridad</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Seguridad y privacidad</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Grabación de pantalla y audio del sistema</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accesibilidad</translation>
    </message>
</context>
</TS>
