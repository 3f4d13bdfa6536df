<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PlaylistsListModel</name>
    <message numerus="yes">
        <source>%n track(s)</source>
        <translation>
            <numerusform>%n track</numerusform>
            <numerusform>%n tracks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BrowserSignInViewModel</name>
    <message numerus="yes">
        <source>Your browser did not come back within %n minute(s). Please try again.</source>
        <translation>
            <numerusform>Your browser did not come back within %n minute. Please try again.</numerusform>
            <numerusform>Your browser did not come back within %n minutes. Please try again.</numerusform>
        </translation>
    </message>
</context>
</TS>
