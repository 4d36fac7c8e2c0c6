<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Zarn Help cannot start the VNC server from the folder &quot;%1&quot; because that folder&apos;s path contains a double quote (&quot;). Move Zarn Help to a folder whose path has no double quote, such as Applications, and open it again.</source>
        <translation>Zarn Help ne peut pas démarrer le serveur VNC depuis le dossier &quot;%1&quot;, car le chemin de ce dossier contient un guillemet droit (&quot;). Veuillez déplacer Zarn Help dans un dossier dont le chemin ne contient pas de guillemet, par exemple Applications, puis rouvrez-le.</translation>
    </message>
    <message>
        <source>Executable not found: &quot;%1&quot;.</source>
        <translation>Programme introuvable&#xa0;: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot execute &quot;%1&quot;: %2.</source>
        <translation>Impossible d’exécuter &quot;%1&quot;&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Failed to create pipes.</source>
        <translation>Impossible de créer les canaux de communication (pipes).</translation>
    </message>
    <message>
        <source>Failed to Fork process.</source>
        <translation>Impossible de lancer le processus (fork).</translation>
    </message>
    <message>
        <source>System Version not available.</source>
        <translation>La version du système n’est pas disponible.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop that ends a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Press OK to go back to the window.
Press Cancel to stop any session and quit Zarn Help.</source>
        <translation>Cliquez sur «&#xa0;OK&#xa0;» pour revenir à la fenêtre.
Cliquez sur «&#xa0;Annuler&#xa0;» pour arrêter toute session et quitter Zarn Help.</translation>
    </message>
</context>
<context>
    <name>PermissionQuestion</name>
    <message>
        <source>Open Screen &amp;Recording Settings</source>
        <translation>Ouvrir les réglages d’&amp;enregistrement de l’écran</translation>
    </message>
    <message>
        <source>Open A&amp;ccessibility Settings</source>
        <translation>Ouvrir les réglages d’a&amp;ccessibilité</translation>
    </message>
    <message>
        <source>&amp;Start Anyway</source>
        <translation>&amp;Démarrer quand même</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to record the screen, so your supporter would see no windows. Turn on Zarn Help in %1; macOS then asks you to quit and reopen Zarn Help.</source>
        <translation>Zarn Help n’est pas autorisé à enregistrer l’écran&#xa0;: la personne qui vous aide ne verrait aucune fenêtre. Activez Zarn Help dans %1&#xa0;; macOS vous demandera ensuite de quitter puis de rouvrir Zarn Help.</translation>
    </message>
    <message>
        <source>Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only watch. Turn on Zarn Help in %1.</source>
        <translation>Zarn Help n’est pas autorisé à contrôler la souris et le clavier&#xa0;: la personne qui vous aide pourrait seulement regarder. Activez Zarn Help dans %1.</translation>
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
        <translation>en attente de connexion</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connecté</translation>
    </message>
    <message>
        <source>starting again in %1 s</source>
        <translation>nouvel essai dans %1 s</translation>
    </message>
    <message>
        <source>stopped.</source>
        <translation>arrêté.</translation>
    </message>
    <message>
        <source>cannot reach the help service</source>
        <translation>service d’aide injoignable</translation>
    </message>
    <message>
        <source>connecting to the help service</source>
        <translation>connexion au service d’aide</translation>
    </message>
    <message>
        <source>cannot reach the help service, starting again in %1 s</source>
        <translation>service d’aide injoignable, nouvel essai dans %1 s</translation>
    </message>
    <message>
        <source>VNC server stopped unexpectedly</source>
        <translation>serveur VNC arrêté inopinément</translation>
    </message>
    <message>
        <source>server stopped unexpectedly, starting again in %1 s</source>
        <translation>serveur arrêté inopinément, nouvel essai dans %1 s</translation>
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
        <translation>Démarrer VNC</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Afficher le journal</translation>
    </message>
    <message>
        <source>Restart automatically</source>
        <translation>Redémarrer automatiquement</translation>
    </message>
    <message>
        <source>System profile</source>
        <translation>Profil du système</translation>
    </message>
    <message>
        <source>Server log</source>
        <translation>Journal du serveur</translation>
    </message>
    <message>
        <source>(The system profiler did not finish in time and was stopped: this profile is cut short.)</source>
        <translation>(Le profil du système n’a pas pu être recueilli à temps&#xa0;: ce profil est incomplet.)</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Arrêter VNC</translation>
    </message>
    <message>
        <source>Type the ID your supporter gave you first.</source>
        <translation>Saisissez d’abord l’ID que la personne qui vous aide vous a donné.</translation>
    </message>
</context>
<context>
    <name>TIdField</name>
    <message>
        <source>The ID is one to four digits.</source>
        <translation>L’ID comporte de un à quatre chiffres.</translation>
    </message>
</context>
<context>
    <name>TNotifier</name>
    <message>
        <source>Your supporter is connected.</source>
        <translation>La personne qui vous aide est connectée.</translation>
    </message>
    <message>
        <source>They can see and use this computer.</source>
        <translation>Elle peut voir et utiliser cet ordinateur.</translation>
    </message>
    <message>
        <source>Stop VNC</source>
        <translation>Arrêter VNC</translation>
    </message>
    <message>
        <source>They can no longer see or use this computer.</source>
        <translation>Elle ne peut plus voir ni utiliser cet ordinateur.</translation>
    </message>
    <message>
        <source>Your supporter has left.</source>
        <translation>La personne qui vous aide s’est déconnectée.</translation>
    </message>
    <message>
        <source>The connection to your supporter was lost.</source>
        <translation>La connexion avec la personne qui vous aide a été perdue.</translation>
    </message>
    <message>
        <source>Zarn Help cannot reach the help service.</source>
        <translation>Zarn Help ne peut pas joindre le service d’aide.</translation>
    </message>
    <message>
        <source>Check the internet connection.</source>
        <translation>Vérifiez la connexion Internet.</translation>
    </message>
    <message>
        <source>The VNC server stopped unexpectedly.</source>
        <translation>Le serveur VNC s’est arrêté inopinément.</translation>
    </message>
    <message>
        <source>Zarn Help starts it again by itself.</source>
        <translation>Zarn Help le redémarre de lui-même.</translation>
    </message>
    <message>
        <source>Press Start VNC to try again.</source>
        <translation>Cliquez sur «&#xa0;Démarrer VNC&#xa0;» pour réessayer.</translation>
    </message>
</context>
<context>
    <name>TStatusItem</name>
    <message>
        <source>Stop VNC</source>
        <translation>Arrêter VNC</translation>
    </message>
    <message>
        <source>Show Zarn Help</source>
        <translation>Afficher Zarn Help</translation>
    </message>
    <message>
        <source>connected for %1 s</source>
        <translation>connecté depuis %1 s</translation>
    </message>
    <message>
        <source>connected for %1 min</source>
        <translation>connecté depuis %1 min</translation>
    </message>
    <message>
        <source>connected for %1 h %2 min</source>
        <translation>connecté depuis %1 h %2 min</translation>
    </message>
    <message>
        <source>Zarn Help: %1</source>
        <translation>Zarn Help&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>macOS</name>
    <message>
        <source>System Settings</source>
        <translation>Réglages Système</translation>
    </message>
    <message>
        <source>System Preferences</source>
        <translation>Préférences Système</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Confidentialité et sécurité</translation>
    </message>
    <message>
        <source>Security &amp; Privacy</source>
        <translation>Sécurité et confidentialité</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Enregistrement de l’écran</translation>
    </message>
    <message>
        <source>Screen &amp; System Audio Recording</source>
        <translation>Enregistrement de l’écran et de l’audio du système</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accessibilité</translation>
    </message>
</context>
</TS>
