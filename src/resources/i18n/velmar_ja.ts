<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Stars</name>
    <message>
        <source>Cannot open [%1.key]</source>
        <translation>[%1.key] を開けません</translation>
    </message>
    <message>
        <source>Cannot open both [%1.key] and [:%2.key]</source>
        <translation>[%1.key] も [:%2.key] も開けません</translation>
    </message>
    <message>
        <source>The port number [%1] is refused: it must be 1 to 65535. The port stays %2.</source>
        <translation>ポート番号 [%1] は使えません。1 から 65535 までです。ポートは %2 のままです。</translation>
    </message>
    <message>
        <source>The message server [%1] [%2] closed the connection before accepting the log-in.</source>
        <translation>メッセージサーバ [%1] [%2] はログインを受け付けずに接続を切りました。</translation>
    </message>
    <message>
        <source>The connection to the message server [%1] [%2] is lost: %3</source>
        <translation>メッセージサーバ [%1] [%2] との接続が切れました: %3</translation>
    </message>
    <message>
        <source>Cannot connect to the message server [%1] [%2]: %3</source>
        <translation>メッセージサーバ [%1] [%2] に接続できません: %3</translation>
    </message>
    <message>
        <source>Cannot answer the log-in challenge of the message server: the keyword list is empty.</source>
        <translation>キーワードリストが空なので、メッセージサーバのログイン要求に答えられません。</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>pilot dialog</source>
        <translation>パイロットダイアログ</translation>
    </message>
    <message>
        <source>Move this where dialogs should show !</source>
        <translation>ダイアログを表示したい場所へこれを動かしてください !</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cannot open Log File [%1]
</source>
        <translation>ログファイル [%1] を開けません
</translation>
    </message>
</context>
<context>
    <name>SetStartStopButton</name>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>停止中</translation>
    </message>
</context>
<context>
    <name>MUnits</name>
    <message>
        <source>Dwell time was set [%1] for [%2], though tried to be as [%3].</source>
        <translation>[%2] の計測時間を [%3] に設定しようとしましたが、[%1] に設定されました。</translation>
    </message>
    <message>
        <source>Range Over : %1[%2]
</source>
        <translation>レンジオーバー : %1[%2]
</translation>
    </message>
    <message>
        <source>Range Under : %1[%2]
</source>
        <translation>レンジアンダー : %1[%2]
</translation>
    </message>
</context>
</TS>
