<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>InstalledAppsScreen</name>
    <message numerus="yes">
        <source>%n applications found | {1} to update</source>
        <translation>
            <numerusform>%n application found | {1} to update</numerusform>
            <numerusform>%n applications found | {1} to update</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message numerus="yes">
        <source>Updating %n applications...</source>
        <translation>
            <numerusform>Updating %n application...</numerusform>
            <numerusform>Updating %n applications...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n applications found, {1} with a new version available.</source>
        <translation>
            <numerusform>%n application found, {1} with a new version available.</numerusform>
            <numerusform>%n applications found, {1} with a new version available.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchAppsScreen</name>
    <message numerus="yes">
        <source>%n favorite applications.</source>
        <translation>
            <numerusform>%n favorite application.</numerusform>
            <numerusform>%n favorite applications.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recommended applications in this category.</source>
        <translation>
            <numerusform>%n recommended application in this category.</numerusform>
            <numerusform>%n recommended applications in this category.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n results found.</source>
        <translation>
            <numerusform>%n result found.</numerusform>
            <numerusform>%n results found.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new favorites imported.</source>
        <translation>
            <numerusform>%n new favorite imported.</numerusform>
            <numerusform>%n new favorites imported.</numerusform>
        </translation>
    </message>
</context>
</TS>
