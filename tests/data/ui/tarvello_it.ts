<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small Italian catalogue for tests: a few texts of the settings page and the sidebar. -->
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Auto (system language)</source>
        <translation>Automatica (lingua di sistema)</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostra notifiche</translation>
    </message>
</context>
<context>
    <name>PackageManagerRow</name>
    <message>
        <source>Detected</source>
        <translation>Rilevato</translation>
    </message>
</context>
</TS>
