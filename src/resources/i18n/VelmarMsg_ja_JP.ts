<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Conditions</name>
    <message>
        <source>Move With Main Th</source>
        <translation>分光器と連動移動</translation>
    </message>
    <message>
        <source>Edit Table</source>
        <translation>表の編集</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The Motor [%1] is used by the process %2!</source>
        <translation>モータ [%1] はプロセス %2 が使用中です!</translation>
    </message>
    <message>
        <source>Setup: %1 : Reached at %2</source>
        <translation>設定: %1 : %2 に到達しました</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>1.1keV after K : %1</source>
        <translation>K吸収端の1.1keV後 : %1</translation>
    </message>
    <message>
        <source>1.1keV after L1 : %1</source>
        <translation>L1吸収端の1.1keV後 : %1</translation>
    </message>
    <message>
        <source>1.1keV after L2 : %1</source>
        <translation>L2吸収端の1.1keV後 : %1</translation>
    </message>
    <message>
        <source>1.1keV after L3 : %1</source>
        <translation>L3吸収端の1.1keV後 : %1</translation>
    </message>
    <message>
        <source>50eV before L1 : %1</source>
        <translation>L1吸収端の50eV前 : %1</translation>
    </message>
    <message>
        <source>50eV before L2 : %1</source>
        <translation>L2吸収端の50eV前 : %1</translation>
    </message>
    <message>
        <source>A.L. %1</source>
        <translation>警報レベル : %1</translation>
    </message>
    <message>
        <source>Invalid character [%1] is used for the file name</source>
        <translation>ファイル名に使えない文字 [%1] が使われています</translation>
    </message>
    <message>
        <source>%1: the sample is skipped and the monitor is paused.</source>
        <translation>%1: このサンプルを捨て、モニタを一時停止しました。</translation>
    </message>
    <message>
        <source>Left busy at the end of the monitor: %1</source>
        <translation>モニタ終了時に応答待ちのまま解放したユニット: %1</translation>
    </message>
    <message>
        <source>%1: the scan is ended.</source>
        <translation>%1: スキャンを終了しました。</translation>
    </message>
    <message>
        <source>Left busy at the end of the scan: %1</source>
        <translation>スキャン終了時に応答待ちのまま解放したユニット: %1</translation>
    </message>
    <message>
        <source>%1: the scan is paused.</source>
        <translation>%1: スキャンを一時停止しました。</translation>
    </message>
    <message>
        <source>Scan paused</source>
        <translation>スキャン一時停止</translation>
    </message>
    <message>
        <source>Scan: the point is measured again.</source>
        <translation>スキャン: この点を測定し直します。</translation>
    </message>
    <message>
        <source>%1: the dark measurement is paused.</source>
        <translation>%1: バックグラウンド計測を一時停止しました。</translation>
    </message>
    <message>
        <source>Dark measurement paused</source>
        <translation>バックグラウンド計測一時停止</translation>
    </message>
    <message>
        <source>The dark values are measured again.</source>
        <translation>バックグラウンドを測定し直します。</translation>
    </message>
    <message>
        <source>The dark measurement is stopped: no dark value was taken.</source>
        <translation>バックグラウンド計測を中止しました。バックグラウンド値は採用していません。</translation>
    </message>
    <message>
        <source>The data file [%1] cannot be made: %2</source>
        <translation>データファイル [%1] を作成できません: %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 点中 %1 点</translation>
    </message>
    <message>
        <source>%1: the measurement is paused.</source>
        <translation>%1: 測定を一時停止しました。</translation>
    </message>
    <message>
        <source>%1 not back yet: the measurement stays paused.</source>
        <translation>%1 が復帰していません。測定は一時停止のままです。</translation>
    </message>
    <message>
        <source>Meas: the sweep is measured again.</source>
        <translation>Meas: この掃引を測定し直します。</translation>
    </message>
    <message>
        <source>Meas: the point is measured again.</source>
        <translation>Meas: この点を測定し直します。</translation>
    </message>
    <message>
        <source>Left busy at the end of the measurement: %1</source>
        <translation>測定終了時に応答待ちのまま解放したユニット: %1</translation>
    </message>
    <message>
        <source>Measurement paused</source>
        <translation>測定一時停止</translation>
    </message>
    <message>
        <source>Remote request [%1] refused: %2</source>
        <translation>リモート要求 [%1] を拒否しました: %2</translation>
    </message>
    <message>
        <source>%1 is running.</source>
        <translation>%1 の実行中です。</translation>
    </message>
    <message>
        <source>A measurement is running.</source>
        <translation>測定の実行中です。</translation>
    </message>
    <message>
        <source>a part of it is longer than a file name may be</source>
        <translation>ファイル名として長すぎる部分があります</translation>
    </message>
    <message>
        <source>it must stay under the data folder [%1]</source>
        <translation>データフォルダ [%1] の中でなければなりません</translation>
    </message>
    <message>
        <source>Remote %1 [%2] refused: %3.</source>
        <translation>リモートの%1 [%2] を拒否しました: %3。</translation>
    </message>
    <message>
        <source>The data file name [%1] has no name before its extension.</source>
        <translation>データファイル名 [%1] には拡張子の前の名前がありません。</translation>
    </message>
    <message>
        <source>The block file is refused at its line %1: %2</source>
        <translation>ブロックファイルを %1 行目で拒否しました: %2</translation>
    </message>
    <message>
        <source>Block Parameters were generated for %1(%2) But %3(%4) is seleced now</source>
        <translation>ブロックパラメータは %1(%2) 用に作られましたが、現在は %3(%4) が選ばれています</translation>
    </message>
    <message>
        <source>The data file [%1] exists: a remote start does not replace it.</source>
        <translation>データファイル [%1] は既にあります。リモートからの開始では上書きしません。</translation>
    </message>
    <message>
        <source>[%1] is not a number</source>
        <translation>[%1] は数値ではありません</translation>
    </message>
    <message>
        <source>[%1] must be %2 0</source>
        <translation>[%1] は 0 %2 でなければなりません</translation>
    </message>
    <message>
        <source>[%1] is not a whole number</source>
        <translation>[%1] は整数ではありません</translation>
    </message>
    <message>
        <source>[%1] must be &gt; 0</source>
        <translation>[%1] は 0 より大きくなければなりません</translation>
    </message>
    <message>
        <source>ReadDef:: [%1] line %2: %3; the line is not taken: [%4]</source>
        <translation>ReadDef:: [%1] %2 行目: %3。この行は採用しません: [%4]</translation>
    </message>
    <message>
        <source>[%1] is not a folder</source>
        <translation>[%1] はフォルダではありません</translation>
    </message>
    <message>
        <source>[%1] is not a plain file</source>
        <translation>[%1] は通常のファイルではありません</translation>
    </message>
    <message>
        <source>no unit has the id [%1]</source>
        <translation>ID [%1] のユニットはありません</translation>
    </message>
    <message>
        <source>The block file [%1] cannot be read: %2</source>
        <translation>ブロックファイル [%1] を読めません: %2</translation>
    </message>
    <message>
        <source>Restore: [%1] of &quot;%2&quot; is not a finite number; 0 is taken.</source>
        <translation>復元: &quot;%2&quot; の値 [%1] は有限の数ではありません。0 とします。</translation>
    </message>
    <message>
        <source>[%1] is not corrected for dead time: %2 has no dead-time parameters; nothing is written.</source>
        <translation>[%1] の数え落とし補正はしません: %2 には数え落としのパラメータがありません。何も書き込みません。</translation>
    </message>
    <message>
        <source>[%1] has no detector columns to correct for dead time; nothing is written.</source>
        <translation>[%1] には数え落とし補正をする検出器の列がありません。何も書き込みません。</translation>
    </message>
    <message>
        <source>The dead-time corrected copy [%1] of [%2] could not be written (%3); an earlier copy is kept as it was.</source>
        <translation>[%2] の数え落とし補正済みのコピー [%1] を書き込めませんでした (%3)。以前のコピーはそのまま残します。</translation>
    </message>
    <message>
        <source>The attenuator offset [%1] for %2 is not a number within [%3, %4]: the move is refused.</source>
        <translation>%2 のアッテネータのオフセット [%1] は [%3, %4] の範囲の数ではありません: 移動しません。</translation>
    </message>
    <message>
        <source>The attenuator offset [%1] for %2 is not a finite number: the move is refused.</source>
        <translation>%2 のアッテネータのオフセット [%1] は有限の数ではありません: 移動しません。</translation>
    </message>
    <message>
        <source>The flag [%1] is not an integer.</source>
        <translation>フラグ [%1] は整数ではありません。</translation>
    </message>
    <message>
        <source>The action [%1] is not an integer.</source>
        <translation>動作 [%1] は整数ではありません。</translation>
    </message>
    <message>
        <source>The automatic mode is on: a series is not started by a remote request.</source>
        <translation>自動測定モードがオンです: リモート要求では一連の測定を開始しません。</translation>
    </message>
    <message>
        <source>The Measurement has ended with an error: not finished: %1</source>
        <translation>測定はエラーで終了しました。完了できなかったファイル: %1</translation>
    </message>
    <message>
        <source>The end of the data file [%1] is written now.</source>
        <translation>データファイル [%1] の終了情報を書き込みました。</translation>
    </message>
    <message>
        <source>The end of the data file [%1] is not written: the file is made anew.</source>
        <translation>データファイル [%1] の終了情報は書き込まれません。ファイルが新たに作られます。</translation>
    </message>
    <message>
        <source>The end of the data file [%1] could not be written: %2. It is kept and written as soon as the file can be written.</source>
        <translation>データファイル [%1] の終了情報を書き込めませんでした: %2。終了情報は保持され、ファイルに書き込めるようになりしだい書き込まれます。</translation>
    </message>
    <message>
        <source>The end record of the info file [%1] could not be written: %2.</source>
        <translation>情報ファイル [%1] の終了記録を書き込めませんでした: %2。</translation>
    </message>
    <message>
        <source>The end record of the info file [%1] could not be written: %2. It is kept and written as soon as the file can be written.</source>
        <translation>情報ファイル [%1] の終了記録を書き込めませんでした: %2。終了記録は保持され、ファイルに書き込めるようになりしだい書き込まれます。</translation>
    </message>
    <message>
        <source>Dark Measurement cannot Start : the shutter is not automatic</source>
        <translation>バックグラウンド計測を開始できません : シャッターが自動ではありません</translation>
    </message>
    <message>
        <source>Dark Measurement cannot Start : (%1) is disabled</source>
        <translation>バックグラウンド計測を開始できません : (%1) は使用できません</translation>
    </message>
    <message>
        <source>Remote request [%1]: the dark measurement is stopped.</source>
        <translation>リモート要求 [%1]: バックグラウンド計測を止めました。</translation>
    </message>
    <message>
        <source>The rows of the data file [%1] could not be written: %2.</source>
        <translation>データファイル [%1] のデータ行を書き込めませんでした: %2。</translation>
    </message>
    <message>
        <source>The end of the data file [%1] is not written: the program quits.</source>
        <translation>データファイル [%1] の終了情報は書き込まれません。プログラムを終了します。</translation>
    </message>
</context>
<context>
    <name>PMConditions</name>
    <message>
        <source>Pos (pps)</source>
        <translation>位置 (pps)</translation>
    </message>
    <message>
        <source>Pos (unit)</source>
        <translation>位置 (単位)</translation>
    </message>
    <message>
        <source>Origin(pulse)</source>
        <translation>原点(パルス)</translation>
    </message>
    <message>
        <source>H(pps)</source>
        <translation>高速(pps)</translation>
    </message>
    <message>
        <source>M(pps)</source>
        <translation>中速(pps)</translation>
    </message>
    <message>
        <source>L(pps)</source>
        <translation>低速(pps)</translation>
    </message>
    <message>
        <source>AccRate (ms/1000pps)</source>
        <translation>加速率 (ms/1000pps)</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>ドライバ</translation>
    </message>
    <message>
        <source>Ch</source>
        <translation>チャンネル</translation>
    </message>
</context>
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
        <source>Places tried: %1</source>
        <translation>探した場所: %1</translation>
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
    <message>
        <source>the connection to the message server was closed</source>
        <translation>メッセージサーバとの接続を閉じました</translation>
    </message>
    <message>
        <source>the connection to the message server is lost</source>
        <translation>メッセージサーバとの接続が切れました</translation>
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
<context>
    <name>MainWindow</name>
    <message>
        <source>CEY</source>
        <translation>転換電子収量</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>キャピラリ</translation>
    </message>
    <message>
        <source>Theta!</source>
        <translation>θ</translation>
    </message>
    <message>
        <source>Dth</source>
        <translation>Δθ</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>試料</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>ステージ</translation>
    </message>
    <message>
        <source>Phi</source>
        <translation>Φ</translation>
    </message>
    <message>
        <source>Omg</source>
        <translation>ω</translation>
    </message>
    <message>
        <source>open</source>
        <translation>開/閉</translation>
    </message>
    <message>
        <source>move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>カウンタ</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>積算</translation>
    </message>
    <message>
        <source>MinH</source>
        <translation>ハッチ内ミラー</translation>
    </message>
    <message>
        <source>miZ</source>
        <translation>小 Z</translation>
    </message>
    <message>
        <source>maZ</source>
        <translation>大 Z</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>シリーズ</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>pin hole</source>
        <translation>ピンホール</translation>
    </message>
    <message>
        <source>um</source>
        <translation>μm</translation>
    </message>
    <message>
        <source>R. Cur.</source>
        <translation>リング電流</translation>
    </message>
    <message>
        <source>U. Gap</source>
        <translation>アンジュレータギャップ</translation>
    </message>
    <message>
        <source>BPM H12</source>
        <translation>BPM H12</translation>
    </message>
    <message>
        <source>axis</source>
        <translation>軸</translation>
    </message>
    <message>
        <source>Trans. Mode</source>
        <translation>透過法</translation>
    </message>
    <message>
        <source>Fluo. Mode</source>
        <translation>蛍光法</translation>
    </message>
    <message>
        <source>CEY Mode</source>
        <translation>転換電子</translation>
    </message>
    <message>
        <source>CC-10</source>
        <translation>真空計(CC-10)</translation>
    </message>
    <message>
        <source>FP23</source>
        <translation>温度(FP23)</translation>
    </message>
    <message>
        <source>VTX</source>
        <translation>ボルテックス(SII) SDD</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>EncoderTh2</source>
        <translation>エンコーダ2(θ)</translation>
    </message>
    <message>
        <source>EncoderTh</source>
        <translation>エンコーダ(θ)</translation>
    </message>
    <message>
        <source>RingCurrentMonitor</source>
        <translation>リング電流</translation>
    </message>
    <message>
        <source>InjectionMonitor</source>
        <translation>入射モニタ</translation>
    </message>
    <message>
        <source>CurrentViaEpics</source>
        <translation>リング電流(by EPICS)</translation>
    </message>
    <message>
        <source>UndulatorGap</source>
        <translation>アンジュレータギャップ</translation>
    </message>
    <message>
        <source>WaveMonToCTRLdTh1</source>
        <translation>Δθ1制御用波形モニタ</translation>
    </message>
    <message>
        <source>I0MonToCTRLdTh1</source>
        <translation>Δθ1制御用I0モニタ</translation>
    </message>
    <message>
        <source>W4WS</source>
        <translation>水冷4象限</translation>
    </message>
    <message>
        <source>4WS1</source>
        <translation>4象限1</translation>
    </message>
    <message>
        <source>4WS2</source>
        <translation>4象限2</translation>
    </message>
    <message>
        <source>M0</source>
        <translation>M0 ミラー</translation>
    </message>
    <message>
        <source>M1</source>
        <translation>M1 ミラー</translation>
    </message>
    <message>
        <source>M2</source>
        <translation>高次光除去ミラー(M2)</translation>
    </message>
    <message>
        <source>DXM</source>
        <translation>2結晶分光器</translation>
    </message>
    <message>
        <source>Slit in Hatch</source>
        <translation>ハッチ内スリット</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>下</translation>
    </message>
    <message>
        <source>X1</source>
        <translation>X1</translation>
    </message>
    <message>
        <source>X2</source>
        <translation>X2</translation>
    </message>
    <message>
        <source>Z1</source>
        <translation>Z1</translation>
    </message>
    <message>
        <source>Z2</source>
        <translation>Z2</translation>
    </message>
    <message>
        <source>Z3</source>
        <translation>Z3</translation>
    </message>
    <message>
        <source>Z-B</source>
        <translation>Z(後)</translation>
    </message>
    <message>
        <source>Bend</source>
        <translation>ベンド</translation>
    </message>
    <message>
        <source>dTh1</source>
        <translation>⊿θ1</translation>
    </message>
    <message>
        <source>dTh2</source>
        <translation>⊿θ2</translation>
    </message>
    <message>
        <source>Ty2</source>
        <translation>Ty2</translation>
    </message>
    <message>
        <source>Xt</source>
        <translation>Xt</translation>
    </message>
    <message>
        <source>Beam Stopper</source>
        <translation>ビームストッパ</translation>
    </message>
    <message>
        <source>Stage H</source>
        <translation>ステージ高</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>ギャップ</translation>
    </message>
    <message>
        <source>-Move</source>
        <translation> 移動</translation>
    </message>
    <message>
        <source>-O/C</source>
        <translation> 開閉</translation>
    </message>
    <message>
        <source>Open/Close</source>
        <translation> 開閉</translation>
    </message>
    <message>
        <source>Move</source>
        <translation> 移動</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>傾斜</translation>
    </message>
    <message>
        <source>-R(deg)</source>
        <translation> 回転(度)</translation>
    </message>
    <message>
        <source>-R(mrad)</source>
        <translation> 回転(mrad)</translation>
    </message>
    <message>
        <source>-T(mrad)</source>
        <translation> 傾斜(mrad)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Keithley 6485</source>
        <translation>電流計</translation>
    </message>
    <message>
        <source>in rack out of hatch</source>
        <translation>ハッチ外NPort</translation>
    </message>
    <message>
        <source>NPort shared with BL9Q4</source>
        <translation>9Q4供用NPort</translation>
    </message>
    <message>
        <source>NPort in hatch</source>
        <translation>ハッチ内NPort</translation>
    </message>
    <message>
        <source>port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>F(SSD)</source>
        <translation>蛍光(SSD)</translation>
    </message>
    <message>
        <source>F(SDD)</source>
        <translation>蛍光(SDD)</translation>
    </message>
    <message>
        <source>F(All)</source>
        <translation>蛍光(全て)</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>終了時間</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Errors in VELMAR.def</source>
        <translation>VELMAR.def のエラー</translation>
    </message>
    <message>
        <source>UIDs [%1](at line %2) and [%3](at line %4) are duplicated.
</source>
        <translation>UID [%1](%2 行目) と [%3](%4 行目) が重複しています。
</translation>
    </message>
    <message>
        <source>1st one is : Type[%1] Identifier[%2] Driver[%3] Node[%4]
</source>
        <translation>1 つ目 : タイプ[%1] 識別子[%2] ドライバ[%3] ノード[%4]
</translation>
    </message>
    <message>
        <source>2nd one is : Type[%1] Identifier[%2] Driver[%3] Node[%4]
</source>
        <translation>2 つ目 : タイプ[%1] 識別子[%2] ドライバ[%3] ノード[%4]
</translation>
    </message>
    <message>
        <source>SetUp %1</source>
        <translation>%1設定</translation>
    </message>
</context>
<context>
    <name>AUnitRecord</name>
    <message>
        <source>A late answer [%1] of the record unit %2 [%3] was not taken.</source>
        <translation>記録ユニット %2 [%3] の応答 [%1] は待ち時間を過ぎて届いたため採用しませんでした。</translation>
    </message>
</context>
<context>
    <name>SecondDev</name>
    <message>
        <source>The second device [%1] of %2 [%3] is of the type [%4], neither PAM nor PAM2: its set-up is refused.</source>
        <translation>%2 [%3] の第2デバイス [%1] の型 [%4] は PAM でも PAM2 でもないため、設定を行いません。</translation>
    </message>
</context>
<context>
    <name>TwoDCtrl</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>2DD Name</source>
        <translation>2DD 名</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Base File Name:</source>
        <translation>ベースファイル名:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use the same file name as the XAFS measurement data file.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;XAFS 測定のデータファイルと同じファイル名を使います。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>XAFS file name</source>
        <translation>XAFS ファイル名</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use the file name selected by the 2DD controller.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;2DD コントローラで選んだファイル名を使います。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Selected by 2DD</source>
        <translation>2DD で選択</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use the file name selected here.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ここで選んだファイル名を使います。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Only the base name (not including extention) will be used. The directory/folder should be selected by 2DD controller.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ベース名（拡張子を除く）だけが使われます。ディレクトリ（フォルダ）は 2DD コントローラで選んでください。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Only the base name (not including extention) will be used.   The directory/folder should be selected by 2DD controller.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ベース名（拡張子を除く）だけが使われます。ディレクトリ（フォルダ）は 2DD コントローラで選んでください。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択...</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>XAFS測定</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Set &amp;Lattice Const. Monochro Crystal</source>
        <translation>結晶・格子定数設定(&amp;L)</translation>
    </message>
    <message>
        <source>Set &amp;Stars Server Address</source>
        <translation>Starsサーバ設定(&amp;S)</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>XAFS測定</translation>
    </message>
    <message>
        <source>Set up Conditions</source>
        <translation>条件設定</translation>
    </message>
    <message>
        <source>２D scan</source>
        <translation>2次元スキャン</translation>
    </message>
    <message>
        <source>Stat/Config</source>
        <translation>状態/設定</translation>
    </message>
    <message>
        <source>Log / Record</source>
        <translation>ログ/記録</translation>
    </message>
    <message>
        <source>Read Data</source>
        <translation>データ読込</translation>
    </message>
    <message>
        <source>Additional Functions</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他の機能</translation>
    </message>
    <message>
        <source>SSD Calibration</source>
        <translation>SSD較正データ取得</translation>
    </message>
    <message>
        <source>Hide T.</source>
        <translation>隠(上部)</translation>
    </message>
    <message>
        <source>Hide Tabs of Measurements and Settings</source>
        <translation>測定と設定のタブを隠します</translation>
    </message>
    <message>
        <source>Hide B.</source>
        <translation>隠(下部)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Add the pair of current Energy and DTh1 values to the DTh1-tuning table.</source>
        <translation>現在のエネルギーと DTh1 の組を DTh1 調整表に加えます。</translation>
    </message>
    <message>
        <source>Full D.</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Restore2</source>
        <translation>復元2</translation>
    </message>
    <message>
        <source>&amp;Q-XAFS mode</source>
        <translation>&amp;Q-XAFS モード</translation>
    </message>
    <message>
        <source>Changing to Q-XAFS mode.</source>
        <translation>Q-XAFS モードに切り替えます。</translation>
    </message>
    <message>
        <source>Shutter Opened</source>
        <translation>シャッター開</translation>
    </message>
    <message>
        <source>&amp;AutoShutter</source>
        <translation>自動シャッター(&amp;A)</translation>
    </message>
    <message>
        <source>Automatically shut I0 by strongly detuning of PEZ.</source>
        <translation>PEZ を大きくずらして I0 を自動的に遮ります。</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>位置記録</translation>
    </message>
    <message>
        <source>Step Scan</source>
        <translation>ステップスキャン</translation>
    </message>
    <message>
        <source>Q. Cnt. Scn.</source>
        <translation>準連続スキャン</translation>
    </message>
    <message>
        <source>R. Cnt. Scn.</source>
        <translation>連続スキャン</translation>
    </message>
    <message>
        <source>On Fi&amp;le</source>
        <translation>その場ファイル書込(&amp;L)</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>特殊</translation>
    </message>
    <message>
        <source>Log File Name:</source>
        <translation>ログファイル名</translation>
    </message>
    <message>
        <source>New</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Log File Folder</source>
        <translation>ログファイルのフォルダ</translation>
    </message>
    <message>
        <source>Add Log Comment:</source>
        <translation>ログコメント追加</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>KET: </source>
        <translation>新予想: </translation>
    </message>
    <message>
        <source>Range Out!!</source>
        <translation>レンジアウト !!</translation>
    </message>
    <message>
        <source>Notice
Range Out!</source>
        <translation>注意
レンジアウト!</translation>
    </message>
    <message>
        <source>Mono: %1 (%2 A)</source>
        <translation>分光結晶: %1 (%2 A)</translation>
    </message>
    <message>
        <source>Both the name and the data is old.</source>
        <translation>ファイル名もデータも古いままです。</translation>
    </message>
    <message>
        <source>The name is new, but the data is old.</source>
        <translation>ファイル名は新しいですが、データは古いままです。</translation>
    </message>
    <message>
        <source>The data is new, but the name is old.</source>
        <translation>データは新しいですが、ファイル名は古いままです。</translation>
    </message>
    <message>
        <source>The data and the name is new, but not saved.</source>
        <translation>データもファイル名も新しいですが、保存されていません。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Starting Velmar...</source>
        <translation>起動中...</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Connected to the Stars server</source>
        <translation>Stars サーバに接続しています</translation>
    </message>
    <message>
        <source>Not connected to the Stars server</source>
        <translation>Stars サーバに接続していません</translation>
    </message>
</context>
<context>
    <name>StarsSV2</name>
    <message>
        <source>ReConnect</source>
        <translation>再接続</translation>
    </message>
    <message>
        <source>Stars Server Address </source>
        <translation>Stars サーバアドレス </translation>
    </message>
    <message>
        <source>Port No.</source>
        <translation>ポート番号</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Default Pattern : %1</source>
        <translation>デフォルトパターン : %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ReadDef:: Key 'SPEEDS' : Can not find a unit ID %1 for the SPEEDS line</source>
        <translation>ReadDef:: Key 'SPEEDS' : SPEEDS 行のユニット ID %1 が見つかりません</translation>
    </message>
    <message>
        <source>ReadDef:: Key 'DEFAULT_CH' : Can not find a unit ID %1 for the DEFAULT_CH line</source>
        <translation>ReadDef:: Key 'DEFAULT_CH' : DEFAULT_CH 行のユニット ID %1 が見つかりません</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Connected</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>PositionRecorder</name>
    <message>
        <source>Position Recorder</source>
        <translation>位置記録</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Target</source>
        <translation>対象元素</translation>
    </message>
    <message>
        <source>Periodic Table</source>
        <translation>周期表</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>対象殻</translation>
    </message>
    <message>
        <source>  Edge</source>
        <translation>エッジ位置</translation>
    </message>
    <message>
        <source>E&amp;ncorder</source>
        <translation>エンコーダ</translation>
    </message>
    <message>
        <source>&amp;Calc from Pulse</source>
        <translation>パルス換算</translation>
    </message>
    <message>
        <source>Cur. Pos.: </source>
        <translation>現在位置</translation>
    </message>
    <message>
        <source>RIng Current</source>
        <translation>リング電流</translation>
    </message>
    <message>
        <source>DTh1</source>
        <translation>⊿θ1</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Usually the &amp;quot;Encorder&amp;quot; should be selected.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常は「エンコーダ」を選んでください。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The &amp;quot;Calc from Pulse&amp;quot; should not be used for usual measurement.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;「パルス換算」はパルスモーターのパルス数から計算した角度です。通常の測定には使わないでください。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Shutter Closed</source>
        <translation>シャッター閉</translation>
    </message>
    <message>
        <source>As the given energy is invalid, send GetValue to EncMainTh again</source>
        <translation>与えられたエネルギーが無効なので、EncMainTh に再度 GetValue を送ります</translation>
    </message>
    <message>
        <source>Current Position [%1] deg [%2] keV</source>
        <translation>現在位置 [%1] deg [%2] keV</translation>
    </message>
    <message>
        <source>DXM center was changed from %1 to %2.</source>
        <translation>DXM の中心を %1 から %2 に変更しました。</translation>
    </message>
    <message>
        <source>Encorder is set from %1 to %2</source>
        <translation>エンコーダを %1 から %2 に設定しました</translation>
    </message>
    <message>
        <source>Absorption edge of the atom is out of range.</source>
        <translation>その元素の吸収端は範囲外です。</translation>
    </message>
    <message>
        <source>The position to go [%1]eV is out of range. [%2]-[%3]eV</source>
        <translation>移動先 [%1]eV は範囲外です。 [%2]-[%3]eV</translation>
    </message>
    <message>
        <source>The monochromator cannot be sent to [%1] keV.</source>
        <translation>分光器を [%1] keV へは動かせません。</translation>
    </message>
</context>
<context>
    <name>TuneTable</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Calibration Energy [keV]</source>
        <translation>較正エネルギー [keV]</translation>
    </message>
    <message>
        <source>Delta Th1 value [pulse]</source>
        <translation>Delta Th1 値 [pulse]</translation>
    </message>
    <message>
        <source>Both of the Calibratio Energy and the Delta Th1 value can be edited.    When the Calibration Energy set to be 0, the line is deleted when the editing window is closed by pushing the OK button.</source>
        <translation>較正エネルギーと Delta Th1 値はどちらも編集できます。    較正エネルギーを 0 にすると、OK ボタンで編集ウィンドウを閉じたときにその行は削除されます。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TuningTable</name>
    <message>
        <source>Save Tuning Table</source>
        <translation>チューニングテーブルの保存</translation>
    </message>
    <message>
        <source>Load Tuning Table</source>
        <translation>チューニングテーブルの読み込み</translation>
    </message>
</context>
<context>
    <name>MoveWith</name>
    <message>
        <source>Move With</source>
        <translation>連動移動</translation>
    </message>
    <message>
        <source>Table of the motions</source>
        <translation>動作の表</translation>
    </message>
    <message>
        <source># Move motors with X-ray energy

# Def. of 1st Motor move with Energy
# Motor [ID] [unit (ev/keV)] [unit (MetricUnit/pulse)]
Motor M500 eV pulse

# Move [Energy (in Selected Unit)] [Position (in Selected Unit)]
Move 6900 -500
Move 7000  0
Move 7100 500

# Def. of 2nd Motor move with Energy
Motor M501 eV pulse
Move 6900 200
Move 7000 0
Move 7100 -200
</source>
        <translation># Move motors with X-ray energy

# Def. of 1st Motor move with Energy
# Motor [ID] [unit (ev/keV)] [unit (MetricUnit/pulse)]
Motor M500 eV pulse

# Move [Energy (in Selected Unit)] [Position (in Selected Unit)]
Move 6900 -500
Move 7000  0
Move 7100 500

# Def. of 2nd Motor move with Energy
Motor M501 eV pulse
Move 6900 200
Move 7000 0
Move 7100 -200
</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Set Table</source>
        <translation>表を設定</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Move With Table (*.mwt)</source>
        <translation>連動移動テーブル (*.mwt)</translation>
    </message>
    <message>
        <source>Any Files (*.*, *)</source>
        <translation>すべてのファイル (*.*, *)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dead Time Correction</source>
        <translation>数え落し補正</translation>
    </message>
    <message>
        <source>Peak Search (obsolete)</source>
        <translation>ピークサーチ(非推奨)</translation>
    </message>
    <message>
        <source>When file names are selected, the correction will be done.     The parameters and correction type should setup in SSD/SDD-setup tab.</source>
        <translation>データファイル(複数選択可)を選ぶと、選んだ時点で補正を行い、ファイル名に&quot;dtc&quot;を加えた名前で保存します。
補正のパラメータと補正方法は SSD/SDD の設定タブで設定してください。</translation>
    </message>
    <message>
        <source>Select Data DT Corrction Files</source>
        <translation>補正対象ファイル選択</translation>
    </message>
    <message>
        <source>Dead Time Calib.</source>
        <translation>数え落とし補正</translation>
    </message>
    <message>
        <source>GoThere</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Auto Carib.</source>
        <translation>自動計測</translation>
    </message>
    <message>
        <source>Center correct.  x: </source>
        <translation>センター補正 x: </translation>
    </message>
    <message>
        <source>mm  </source>
        <translation>mm  </translation>
    </message>
    <message>
        <source>y: </source>
        <translation>y: </translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Energy Calib.</source>
        <translation>エネルギー較正</translation>
    </message>
    <message>
        <source>keV</source>
        <translation>keV</translation>
    </message>
    <message>
        <source>Sensitivity: </source>
        <translation>感度: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Typically, it should be 0.5.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常は 0.5 にしてください。&lt;/p&gt;&lt;p&gt;大きくするとピークを見つけにくくなり、小さくするとノイズをピークと見なしやすくなります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Peak Search</source>
        <translation>ピークサーチ</translation>
    </message>
    <message>
        <source>Fitting</source>
        <translation>フィッティング</translation>
    </message>
    <message>
        <source>Limit at I0 Eng.</source>
        <translation>I0のエネルギーで制限</translation>
    </message>
    <message>
        <source>Select Detector</source>
        <translation>検出器選択</translation>
    </message>
    <message>
        <source>With Eng.</source>
        <translation>エネルギー記録</translation>
    </message>
    <message>
        <source>With I0</source>
        <translation>I0記録</translation>
    </message>
    <message>
        <source>Use Ch&amp;anger</source>
        <translation>試料交換機を使用(&amp;A)</translation>
    </message>
    <message>
        <source>Save:</source>
        <translation>保存:</translation>
    </message>
    <message>
        <source>When a file name is selected, measured 2D/3D map is automatically saved to the file on a measurement.     Using the 'Save' button, the 2D/3D map can be saved after a measurement at any time.</source>
        <translation>ファイル名を選んでおくと、測定した2次元/3次元マップを測定時に自動的にそのファイルへ保存します。     「保存」ボタンを使えば、測定後いつでも2次元/3次元マップを保存できます。</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Save current map which are shown.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;表示中のマップを保存します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Setup Axis</source>
        <translation>軸設定</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>現在値</translation>
    </message>
    <message>
        <source>Start Pnt.</source>
        <translation>始点</translation>
    </message>
    <message>
        <source>End Pnt.</source>
        <translation>終点</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Periods</source>
        <translation>刻数</translation>
    </message>
    <message>
        <source>D. Time</source>
        <translation>計測時間</translation>
    </message>
    <message>
        <source>Rel/Abs</source>
        <translation>相対/絶対</translation>
    </message>
    <message>
        <source>  [sec]</source>
        <translation>  [秒]</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;On 'Step' and 'Quasi Continuous' scan, the dwell time is a time to measre each one point.&lt;/p&gt;&lt;p&gt;On 'Real Continuous' scan, the dwell time is a time to scan 1 line along 1st axis.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;「ステップ」と「擬似連続スキャン」では、計測時間は1点を測る時間です。&lt;/p&gt;&lt;p&gt;「連続スキャン」では、計測時間は第1軸に沿って1ラインをスキャンする時間です。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;For the 1st axis, the measurement will be conducted while the axis is moving from a point to the next.&lt;/p&gt;&lt;p&gt;So that, the number of the measurements will be the same as the 'periods'.&lt;/p&gt;&lt;p&gt;However, for the 2nd and 3rd axes, the measurement will conducted at each point.&lt;/p&gt;&lt;p&gt;So that, the number of the measurements will be 'periods + 1'.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;第1軸は、ある点から次の点へ動いている間に測定します。そのため、測定の数は「刻数」と同じになります。&lt;/p&gt;&lt;p&gt;第2軸、第3軸は、各点で測定します。そのため、測定の数は「刻数 + 1」になります。&lt;/p&gt;&lt;p&gt;例: 第1軸と第2軸で -10 から 10 の正方形をマップするには、第1軸は -11 から 11 を 11 刻数 (幅 2)、第2軸は -10 から 10 を 10 刻数 (幅 2) とします。第1軸は点と点の間で、他の軸は点の上で測定するためです。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;However, for the 2nd and 3rd axes, the measurement will conducted at each point.&lt;/p&gt;&lt;p&gt;So that, the number of the measurements will be 'periods + 1'.&lt;/p&gt;&lt;p&gt;For the 1st axis, the measurement will be conducted while the axis is moving from a point to the next.&lt;/p&gt;&lt;p&gt;So that, the number of the measurements will be the same as the 'periods'.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;第1軸は、ある点から次の点へ動いている間に測定します。そのため、測定の数は「刻数」と同じになります。&lt;/p&gt;&lt;p&gt;第2軸、第3軸は、各点で測定します。そのため、測定の数は「刻数 + 1」になります。&lt;/p&gt;&lt;p&gt;例: 第1軸と第2軸で -10 から 10 の正方形をマップするには、第1軸は -11 から 11 を 11 刻数 (幅 2)、第2軸は -10 から 10 を 10 刻数 (幅 2) とします。第1軸は点と点の間で、他の軸は点の上で測定するためです。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save Setting</source>
        <translation>設定保存</translation>
    </message>
    <message>
        <source>Recall Scan Setting</source>
        <translation>スキャン設定呼出</translation>
    </message>
    <message>
        <source>Recall Position</source>
        <translation>位置呼出</translation>
    </message>
    <message>
        <source>Delete Saved Settings</source>
        <translation>保存設定削除</translation>
    </message>
    <message>
        <source>Set A.M.</source>
        <translation>自動測定設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Generate and set parameters of auto-sample-changer controll from the parameters set here.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ここで設定したパラメータから、自動試料交換制御のパラメータを作成して設定します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Set This Pos for A.M.</source>
        <translation>この位置を自動測定に設定</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン開始</translation>
    </message>
    <message>
        <source>Ste&amp;pScn.</source>
        <translation>ステップ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Q. Cnt.Scn.</source>
        <translation>擬似連続スキャン(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Both Dir.</source>
        <translation>往復測定(&amp;B)</translation>
    </message>
    <message>
        <source>S2D Start</source>
        <translation>2次元スキャン開始</translation>
    </message>
    <message>
        <source>Estm. Meas. Time</source>
        <translation>予想測定時間</translation>
    </message>
    <message>
        <source>For SSD</source>
        <translation>SSD用</translation>
    </message>
    <message>
        <source>Save MCAs</source>
        <translation>MCA保存</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Move the monochromator where you want.</source>
        <translation>分光器の角度設定</translation>
    </message>
    <message>
        <source>Move Monochromator</source>
        <translation>分光器回転</translation>
    </message>
    <message>
        <source> Speed </source>
        <translation>スピード</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Select an unit for all.</source>
        <translation>全部の単位を一度に設定します。</translation>
    </message>
    <message>
        <source>Move To (1)</source>
        <translation>移動先 (1)</translation>
    </message>
    <message>
        <source>Move To (2)</source>
        <translation>移動先 (2)</translation>
    </message>
    <message>
        <source>Move To (3)</source>
        <translation>移動先 (3)</translation>
    </message>
    <message>
        <source>Move To (4)</source>
        <translation>移動先 (4)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select measurement renge of the sensor.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;計測器の測定レンジを選択します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select Range</source>
        <translation>レンジ選択</translation>
    </message>
    <message>
        <source>When the sensor can be used in auto-range mode, the check button is active.</source>
        <translation>計測器がオートレンジで使える場合、このボタンが有効になります。</translation>
    </message>
    <message>
        <source>&amp;Auto Range</source>
        <translation>オートレンジ</translation>
    </message>
    <message>
        <source>Set Range</source>
        <translation>レンジ設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Get the selected ranges of all of the sensors.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;全ての計測器の現在のレンジを取得します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Get All Range</source>
        <translation>全レンジ取得</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Get the selected range of the selected sensor.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>指定した計測器の現在のレンジ取得</translation>
    </message>
    <message>
        <source>Get Range</source>
        <translation>レンジ取得</translation>
    </message>
    <message>
        <source>&amp;Pop</source>
        <translation>独立</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>計測値</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>Dwell T. [sec]</source>
        <translation>計測時間[秒]</translation>
    </message>
    <message>
        <source>0.1</source>
        <translation>0.1</translation>
    </message>
    <message>
        <source>Interval T.[sec]</source>
        <translation>最低間隔[秒]</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Moving Average</source>
        <translation>移動平均</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Mon. Start</source>
        <translation>モニタ開始</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Record the data during the monitor.</source>
        <translation>モニータ時のデータを記録します。(モニタ開始前にチェック)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Save the monitored data after the monitoring.</source>
        <translation>モニタの終了後に、モニタしたデータを保存します。</translation>
    </message>
    <message>
        <source>Monitor Sensors</source>
        <translation>検出器モニタ</translation>
    </message>
    <message>
        <source>Move a motor or scan by moving a motor while monitoring a sensor.</source>
        <translation>駆動軸を動かす、もしくは軸を動かしながらスキャンを行う。</translation>
    </message>
    <message>
        <source>Scan/Move a Motor</source>
        <translation>移動/スキャン</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>現在位置</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>移動先</translation>
    </message>
    <message>
        <source>puls</source>
        <translation>puls</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Monitor:</source>
        <translation>検出器:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When the 'Normalize' is checked, the value of the detector selected as 'Monitor' is normalized by the value of the detecter selected in the following selection-box.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;「規格化」をチェックすると、「検出器」で選んだ検出器の値を、右の選択欄で選んだ検出器の値で規格化します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Norma&amp;lize</source>
        <translation>規格化</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The value of the selected detecter is always (with or without check the 'Normalize') recorded with the value of the detecter selected as 'Monitor' for the scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ここで選んだ検出器の値は（「規格化」のチェックの有無にかかわらず）、スキャンの「検出器」で選んだ検出器の値と一緒に常に記録されます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use sensors selected at &amp;quot;Monitor Sensors&amp;quot; additional monitoring sensors while the scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;スキャン中、「検出器モニタ」で選んだ検出器も追加の検出器として計測します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>A&amp;dditional</source>
        <translation>追加(&amp;D)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Do scan by measureing values continuously without stopping the motor.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;軸を止めずに連続的に計測しながらスキャンします。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Cont. S.</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>No Fit</source>
        <translation>無し</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>ガウス関数</translation>
    </message>
    <message>
        <source>Orig.</source>
        <translation>復帰</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Fitted</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Stop At</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Select the actio after the scan.
Orig. : Go back to the point before the scan
Max. : Go to the point which gave max value
Fitted : Go to the fitted peak
Stop : Stop at the finished point</source>
        <translation>スキャン後の動作を選びます。
復帰 : スキャン前の位置に戻ります
最大 : 最大値を与えた位置へ移動します
フィット : フィットしたピーク位置へ移動します
停止 : スキャンが終わった位置で止まります</translation>
    </message>
    <message>
        <source>StartP:</source>
        <translation>始点:</translation>
    </message>
    <message>
        <source>EndP:</source>
        <translation>終点:</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>ステップ:</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source> Dwell [s]:</source>
        <translation> 計測時間 [s]:</translation>
    </message>
    <message>
        <source>Scan Start</source>
        <translation>スキャン開始</translation>
    </message>
    <message>
        <source>Check/Set Offset(Dark)</source>
        <translation>バックグラウンド確認／設定</translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Sample Changer</source>
        <translation>試料交換 </translation>
    </message>
    <message>
        <source>MoveTo</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>  Holder No.</source>
        <translation>  ホルダ No. </translation>
    </message>
    <message>
        <source>  Fine Pos.</source>
        <translation>  微調整 </translation>
    </message>
    <message>
        <source>  Extra</source>
        <translation>追加軸</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of fine positions for extra axes should be denoted as space separated numbers.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;追加軸が2つ以上ある場合、追加軸の位置はスペース区切りもしくはカンマ区切りのリストとして記述して下さい。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>0 0</source>
        <translation>0 0</translation>
    </message>
    <message>
        <source>ReDef. Center:  Current Holder </source>
        <translation>中心の再定義:  現在のホルダ </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select a sample holder of which center is at the beam position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;中心がビーム位置にある試料ホルダを選んでください。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Let the center of the selected No. of the sample holder is at the beam position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選んだ番号の試料ホルダの中心がビーム位置にあるものとします。( 5番の中心が(0,0)になるようにします。)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Set C.C.</source>
        <translation>現位置セット</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>データム</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Check Cond.</source>
        <translation>条件確認</translation>
    </message>
    <message>
        <source>Points:</source>
        <translation>測定点数:</translation>
    </message>
    <message>
        <source>Total points which will be measured</source>
        <translation>測定される総点数</translation>
    </message>
    <message>
        <source>Total points which will be measured
</source>
        <translation>測定される総点数
</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>時間:</translation>
    </message>
    <message>
        <source>Total measurement time</source>
        <translation>総測定時間</translation>
    </message>
    <message>
        <source>KET:</source>
        <translation>新予想: </translation>
    </message>
    <message>
        <source>Current Pos.</source>
        <translation>現在位置</translation>
    </message>
    <message>
        <source>Rpt.</source>
        <translation>回数</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>KE E.Time</source>
        <translation>KE予想時間</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>バックグラウンド</translation>
    </message>
    <message>
        <source>Meas. Background Time.[s] </source>
        <translation>バックグラウンド計測時間[秒] </translation>
    </message>
    <message>
        <source>Show BGs</source>
        <translation>BG表示</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Automatically shut I0 by strongly detuning of PEZ.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;PEZ を大きくずらして I0 を自動的に遮ります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;Meas. Everytime</source>
        <translation>毎回計測</translation>
    </message>
    <message>
        <source>&amp;Use Measured</source>
        <translation>計測済の値を使用</translation>
    </message>
    <message>
        <source>When it is displayed as &quot;Shutter Close!&quot;, check the shutter is closed and push the button.
When it is displayed as &quot;Shutter Open!, check the shutter is opend and push the button.</source>
        <translation>&quot;Shutter Close!&quot; と表示されたら、シャッターが閉じていることを確かめてボタンを押してください。
&quot;Shutter Open!&quot; と表示されたら、シャッターが開いていることを確かめてボタンを押してください。</translation>
    </message>
    <message>
        <source>Meas. Background</source>
        <translation>バックグラウンド計測</translation>
    </message>
    <message>
        <source>Data File Name</source>
        <translation>データファイル名</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Auto mode</source>
        <translation>自動試料交換</translation>
    </message>
    <message>
        <source>A.M. Enable</source>
        <translation>自動交換有効</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please put the numder to be scanned (eg. 1,2,3 or 3-6) &lt;img src=&quot;:/Changer.png&quot;/&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;測定する試料の番号を入れてください。例えば &quot;1,3,5&quot; なら 1, 3, 5 をこの順に、&quot;5, 1-4&quot; なら 5 を測ってから 1 から 4 を順に測ります。 &lt;img src=&quot;:/Changer.png&quot;/&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>項目数</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Number of items which will be measured.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;測定される試料の数です。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Start Meas.</source>
        <translation>測定開始</translation>
    </message>
    <message>
        <source>On Finish</source>
        <translation>終了時動作</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>繰返し</translation>
    </message>
    <message>
        <source>The change of the repitation No. is available, even after starting measurement.
Though, other parameters are fixed at the value on starting.</source>
        <translation>繰返し回数は測定開始後も変更できます。
ただし、他のパラメータは開始時の値に固定されます。</translation>
    </message>
    <message>
        <source>F. Ext. Type</source>
        <translation>拡張子形式</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When the button is checked, the file extentions will be numbers for 2nd and later files, like as, .001, .002, .003,... When the button is not checked, the series number will be add at the end of file-name-body and the file extentions will be always .dat, like as, test-001.dat, test-002.dat,...&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ボタンがチェックされているときは、2 番目以降のファイルの拡張子が .001, .002, .003,... のような番号になります。チェックされていないときは、ファイル名本体の末尾に通し番号が付き、拡張子は常に .dat になります (test-001.dat, test-002.dat,...)。&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>A.L. 0</source>
        <translation>警報レベル : 0</translation>
    </message>
    <message>
        <source>Show XANES</source>
        <translation>XANES 表示</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Advanced options cntrolling the XAFS measurement.&lt;/p&gt;&lt;p&gt;Ordinaly, the options found here do not have to be changed.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;XAFS 測定を制御する詳細なオプションです。&lt;/p&gt;&lt;p&gt;通常、ここにあるオプションを変更する必要はありません。&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Other Options</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Display Type</source>
        <translation>表示形式</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;For the spectra with several scans, when 'in sep. file...' is selected, each spectrum is saved in each file.&lt;/p&gt;&lt;p&gt;When 'in one file...' is selected, one spectrum made by summing up all the spectra is saved in one file.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;複数回スキャンしたスペクトルについて、「別ファイル...」を選ぶとスペクトルごとに別のファイルに保存します。&lt;/p&gt;&lt;p&gt;「1 ファイル...」を選ぶと、全スペクトルを足し合わせた 1 本のスペクトルを 1 つのファイルに保存します。&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Show each scan</source>
        <translation>各スキャンを表示</translation>
    </message>
    <message>
        <source>Show sum up of scans</source>
        <translation>スキャンの和を表示</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Only for spectra measured with 19 ch SSD&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;19ch SSD で測定したスペクトル専用です&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>After Save</source>
        <translation>事後セーブ</translation>
    </message>
    <message>
        <source>Select Sensors</source>
        <translation>検出器選択</translation>
    </message>
    <message>
        <source>UseI2</source>
        <translation>I2を使用</translation>
    </message>
    <message>
        <source>Set The Best</source>
        <translation>最適ガス</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select an ion-chamber for I0.   The recommended gas is displayed in the following field.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;I0 用の電離箱を選んでください。   推奨ガスが右の欄に表示されます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Recommended gas for I0 chamber.&lt;/p&gt;&lt;p&gt;To use the recommended gas, you need to exchange it manually.&lt;/p&gt;&lt;p&gt;Gas. No.  and Name: Transmittance of 1st order X-ray (Transmittance of 3rd order X-ray: Ratio of Sesitivities 3rd/1st)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;I0 電離箱の推奨ガスです。&lt;/p&gt;&lt;p&gt;推奨ガスを使うには、手動でガスを交換する必要があります。&lt;/p&gt;&lt;p&gt;ガス番号と名前: 1 次 X 線の透過率 (3 次 X 線の透過率: 感度比 3次/1次)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select an ion-chamber for I1.   The recommended gas is displayed in the following field.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;I1 用の電離箱を選んでください。   推奨ガスが右の欄に表示されます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Recommended gas for I1 chamber.&lt;/p&gt;&lt;p&gt;To use the recommended gas, you need to exchange it manually.&lt;/p&gt;&lt;p&gt;Gas. No.  and Name: Transmittance of 1st order X-ray (Transmittance of 3rd order X-ray: Ratio of Sesitivities 3rd/1st)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;I1 電離箱の推奨ガスです。&lt;/p&gt;&lt;p&gt;推奨ガスを使うには、手動でガスを交換する必要があります。&lt;/p&gt;&lt;p&gt;ガス番号と名前: 1 次 X 線の透過率 (3 次 X 線の透過率: 感度比 3次/1次)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>I0 N2 100</source>
        <translation>I0 N2 100</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>    I0</source>
        <translation>    I0</translation>
    </message>
    <message>
        <source>Range of the device selected to measure I0.</source>
        <translation>I0 を測定する検出器のレンジ</translation>
    </message>
    <message>
        <source>&amp;I                 </source>
        <translation>I1</translation>
    </message>
    <message>
        <source>Range of the device selected to measure I1.</source>
        <translation>I1 を測定する検出器のレンジ</translation>
    </message>
    <message>
        <source>&amp;19ch SSD</source>
        <translation>&amp;19ch SSD</translation>
    </message>
    <message>
        <source>SFluo1</source>
        <translation>SFluo1</translation>
    </message>
    <message>
        <source>SFluo2</source>
        <translation>SFluo2</translation>
    </message>
    <message>
        <source>SFluo&amp;3</source>
        <translation>SFluo&amp;3</translation>
    </message>
    <message>
        <source>SFluo&amp;4</source>
        <translation>SFluo&amp;4</translation>
    </message>
    <message>
        <source>Auto &amp;DT Correct</source>
        <translation>自動数え落し補正</translation>
    </message>
    <message>
        <source>Au&amp;x. 1</source>
        <translation>その他 1</translation>
    </message>
    <message>
        <source>Range of the device selected to measure A1.</source>
        <translation>A1 を測定する検出器のレンジ</translation>
    </message>
    <message>
        <source>Aux. &amp;2</source>
        <translation>その他 2</translation>
    </message>
    <message>
        <source>Range of the device selected to measure A2.</source>
        <translation>A2 を測定する検出器のレンジ</translation>
    </message>
    <message>
        <source>Use Extra Sensors</source>
        <translation>検出器追加</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Hide 2DD Set up</source>
        <translation>2次元検出器の設定を隠す</translation>
    </message>
    <message>
        <source>CEY Setup</source>
        <translation>転換電子設定</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>HV</source>
        <translation>HV</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[V]</translation>
    </message>
    <message>
        <source>He</source>
        <translation>He</translation>
    </message>
    <message>
        <source>[ccm]</source>
        <translation>[ccm]</translation>
    </message>
    <message>
        <source>[min]</source>
        <translation>[分]</translation>
    </message>
    <message>
        <source>As&amp;k On Action</source>
        <translation>確認有</translation>
    </message>
    <message>
        <source>Meas. Modes</source>
        <translation>測定モード</translation>
    </message>
    <message>
        <source>SetUp BLKs</source>
        <translation>測定ブロック設定</translation>
    </message>
    <message>
        <source>Blocks: </source>
        <translation>ブロック数: </translation>
    </message>
    <message>
        <source>StartP</source>
        <translation>始点</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>刻数</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Normally the dwell-inputs indicate dwell-times for each measurement step,&lt;/p&gt;&lt;p&gt;but in the Q-XAFS mode, it indicates total measurement time.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常、この欄は各測定ステップの計測時間を表しますが、&lt;/p&gt;&lt;p&gt;Q-XAFS モードでは全測定時間を表します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Dwell [s]</source>
        <translation>計測時間[秒]</translation>
    </message>
    <message>
        <source>All: </source>
        <translation>時間一括 : </translation>
    </message>
    <message>
        <source>Set all dwell times at once</source>
        <translation>全ての計測時間を一度に設定します</translation>
    </message>
    <message>
        <source>Max. k</source>
        <translation>最大 k</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;With any  block definition, measurement step is equal in k (wave number) after the given Edge.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;どのようなブロック定義でも、指定した吸収端より上では測定間隔を k (波数) で等間隔にします。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Eq in K</source>
        <translation>k空間で等間隔</translation>
    </message>
    <message>
        <source>dK</source>
        <translation>dK</translation>
    </message>
    <message>
        <source>from E [keV]</source>
        <translation>開始 E [keV]</translation>
    </message>
    <message>
        <source>from k [1/A]</source>
        <translation>開始 k [1/A]</translation>
    </message>
    <message>
        <source>Total Points</source>
        <translation>総点数</translation>
    </message>
    <message>
        <source>current k [1/A]</source>
        <translation>現在の k [1/A]</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Both EXAFS and XAFNES regions are measured precisely at once.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;EXAFS 領域と XANES 領域の両方を一度に精密に測定します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Std. XAFS</source>
        <translation>標準XAFS</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To measure focusing on the 'EXAFS' region. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;EXAFS 領域を重点的に測定します。 &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Std. EXAFS</source>
        <translation>標準EXAFS</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To measure near edge region precisely.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;吸収端近傍を精密に測定します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Std. XANES</source>
        <translation>標準XANES</translation>
    </message>
    <message>
        <source>Save the block definitions.</source>
        <translation>ブロック定義を保存します。</translation>
    </message>
    <message>
        <source>Load the saved block definitions.</source>
        <translation>保存したブロック定義を読み込みます。</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>End Point of XAFS/EXAFS Meas.</source>
        <translation>XAFS/EXAFS 測定の終点</translation>
    </message>
    <message>
        <source>Repeated Meas. </source>
        <translation>繰返測定 </translation>
    </message>
    <message>
        <source>Intervals:   Cycle</source>
        <translation>測定間隔:   １周期</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>sec   Backward</source>
        <translation>秒   復測定前</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Allow maximum speed, in the measurement region.&lt;/p&gt;&lt;p&gt;In some case, it takes longer time for the total scan process,&lt;/p&gt;&lt;p&gt;as it spend longer time to reach the top speed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;測定領域で最大速度を許します。&lt;/p&gt;&lt;p&gt;場合によっては、最高速度に達するまでに時間がかかるため、&lt;/p&gt;&lt;p&gt;スキャン全体の時間が長くなることがあります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Max S&amp;peed</source>
        <translation>最大速度</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Limit the top speed to realize the minimum scan time.&lt;/p&gt;&lt;p&gt;Optimize the total time including the time to run up to the top speed.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;スキャン時間が最短になるように最高速度を制限します。&lt;/p&gt;&lt;p&gt;最高速度までの加速時間を含めた全体の時間を最適化します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Min Time</source>
        <translation>最短時間</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>(pps) </source>
        <translation>(pps) </translation>
    </message>
    <message>
        <source>(deg/s)</source>
        <translation>(deg/s)</translation>
    </message>
    <message>
        <source>Measure on &amp;Backward</source>
        <translation>復路でも測定(&amp;B)</translation>
    </message>
    <message>
        <source>1step at </source>
        <translation> </translation>
    </message>
    <message>
        <source>eV is</source>
        <translation>eV での1ステップは</translation>
    </message>
    <message>
        <source>eV.</source>
        <translation>eV</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Last X [Lines] will be displayed, and for the lines older than the 'X', lines measured at every Y [periods] will be displayed. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;最新の X 本 [Lines] を表示し、それより古いものは Y 周期 [Period] ごとに測定したものを表示します。 &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;Limited Display</source>
        <translation>表示を制限(&amp;L)</translation>
    </message>
    <message>
        <source>Last </source>
        <translation>最新 </translation>
    </message>
    <message>
        <source> Lines</source>
        <translation> 本</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>周期</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Measured data in Q-XAFS mode will be reformed into a step-scan like data stream with block parameters for step-scan and saved with an altanative file name.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Q-XAFS モードで測定したデータを、ステップスキャン用のブロックパラメータでステップスキャン形式のデータに直し、別のファイル名 (Q-XAFS のファイル名に &quot;-S&quot; を付けたもの) で保存します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save data also as step scan</source>
        <translation>ステップスキャン形式でも保存</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Delta-Theta 1 is tuned at each 1 step of XAFS measurement.&lt;/p&gt;&lt;p&gt;When Raz64 is working continuous tuning mode, this function conflict with it.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;XAFS 測定の 1 ステップごとに Δθ1 を調整します。&lt;/p&gt;&lt;p&gt;Raz64 が連続調整モードで動いているときは、この機能と競合します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;Tune at Each Stp.</source>
        <translation>毎ステップチューニング</translation>
    </message>
    <message>
        <source>Tune at Each Scan</source>
        <translation>毎スキャンチューニング</translation>
    </message>
    <message>
        <source>Wait at Each Stp.</source>
        <translation>毎ステップ待機</translation>
    </message>
</context>
<context>
    <name>PeriodicT</name>
    <message>
        <source>Periodic Table</source>
        <translation>周期表</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全選択</translation>
    </message>
    <message>
        <source>None</source>
        <translation>全解除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>PeriodicTable</name>
    <message>
        <source>Atom No. : %1</source>
        <translation>原子番号: %1</translation>
    </message>
</context>
<context>
    <name>SelMC2</name>
    <message>
        <source>Monochro Crystal</source>
        <translation>分光結晶</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Do you really change it ?&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;本当に変更しますか?&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Really Change?</source>
        <translation>本当に変更しますか?</translation>
    </message>
    <message>
        <source>Mono: Cnaged to %1 (%2 A)</source>
        <translation>分光結晶: 変更 %1 (%2 A)</translation>
    </message>
</context>
<context>
    <name>XYView</name>
    <message>
        <source>A. Scale</source>
        <translation>自動目盛</translation>
    </message>
    <message>
        <source>Disp Rel.</source>
        <translation>相対表示</translation>
    </message>
    <message>
        <source>S. Scale</source>
        <translation>群目盛</translation>
    </message>
    <message>
        <source>Diff1</source>
        <translation>1次微分</translation>
    </message>
    <message>
        <source>Diff2</source>
        <translation>2次微分</translation>
    </message>
    <message>
        <source>XANES</source>
        <translation>XANES</translation>
    </message>
    <message>
        <source>Go Back Point</source>
        <translation>戻り位置</translation>
    </message>
    <message>
        <source>Max Point</source>
        <translation>最大点</translation>
    </message>
    <message>
        <source>Min Point</source>
        <translation>最小点</translation>
    </message>
    <message>
        <source>Fitted</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Peak Point</source>
        <translation>ピーク位置</translation>
    </message>
</context>
<context>
    <name>XView</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
</context>
<context>
    <name>OutGen</name>
    <message>
        <source>Out Put File Selecter</source>
        <translation>出力ファイルの選択</translation>
    </message>
    <message>
        <source>Out Put Info : </source>
        <translation>出力内容 : </translation>
    </message>
    <message>
        <source>Gr&amp;aph</source>
        <translation>グラフ(&amp;A)</translation>
    </message>
    <message>
        <source>A&amp;xes</source>
        <translation>軸(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>情報(&amp;I)</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>File Type : </source>
        <translation>ファイル形式 : </translation>
    </message>
    <message>
        <source>SV&amp;G</source>
        <translation>SVG(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;PNG</source>
        <translation>PNG(&amp;P)</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The image could not be written to [%1].</source>
        <translation>画像を [%1] に書き込めませんでした。</translation>
    </message>
</context>
<context>
    <name>LineColorsEditor</name>
    <message>
        <source>LineColorsEditor</source>
        <translation>線の色の編集</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No View is available!</source>
        <translation>使えるビューがありません!</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Type 1</source>
        <translation>タイプ1 (弱)</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation>タイプ2 (中)</translation>
    </message>
    <message>
        <source>Type 3</source>
        <translation>タイプ3 (強)</translation>
    </message>
    <message>
        <source>Eidt LCs</source>
        <translation>線色の編集</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Lo&amp;g  </source>
        <translation>対数(&amp;G)  </translation>
    </message>
    <message>
        <source>&amp;Disp. Elm. Names</source>
        <translation>元素名表示(&amp;D)</translation>
    </message>
    <message>
        <source>Show Alwa&amp;ys</source>
        <translation>常に表示(&amp;Y)</translation>
    </message>
    <message>
        <source>Show E&amp;nergy</source>
        <translation>エネルギー表示(&amp;N)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Stop Meas.</source>
        <translation>測定中止</translation>
    </message>
    <message>
        <source>OK/Go On</source>
        <translation>OK/続行</translation>
    </message>
    <message>
        <source>.dat/num</source>
        <translation>.dat/番号</translation>
    </message>
    <message>
        <source>-num.dat</source>
        <translation>-番号.dat</translation>
    </message>
    <message>
        <source>-time.dat</source>
        <translation>-時刻.dat</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>留まる</translation>
    </message>
    <message>
        <source>Stop or Continue</source>
        <translation>中止または続行</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Stop ?&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;中止しますか?&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Suspending Measurement&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;測定を一時停止中&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Over Write ?</source>
        <translation>上書きしますか?</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Over Write ?&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;上書きしますか?&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Chcek the Block Parameters</source>
        <translation>ブロックパラメータの確認</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Check Block Parameters&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;ブロックパラメータを確認してください&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Have not measured dark ! Continue? &lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;暗電流が未測定です! 続行しますか? &lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Checked I0 Err.</source>
        <translation>I0確認エラー</translation>
    </message>
    <message>
        <source>Points: </source>
        <translation>点数: </translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>時間: </translation>
    </message>
    <message>
        <source>The value in block definition [%1]eV is out of range. It should be within [%2]-[%3]eV</source>
        <translation>ブロック定義の値 [%1]eV が範囲外です。[%2]-[%3]eV の範囲にしてください</translation>
    </message>
    <message>
        <source>The measurement time of a block is less than 0.</source>
        <translation>ブロックの計測時間が 0 以下です。</translation>
    </message>
    <message>
        <source>Caution!</source>
        <translation>注意!</translation>
    </message>
    <message>
        <source>Changing Meas. Mode</source>
        <translation>測定モードを変更します</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Can't write the data file [%1]. The measurement is paused.</source>
        <translation>データファイル [%1] に書き込めません。測定を一時停止しました。</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>データファイル</translation>
    </message>
    <message>
        <source>Can't open %1</source>
        <translation>%1 を開けません</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Start Measurement!</source>
        <translation>測定開始!</translation>
    </message>
    <message>
        <source>The measurement is blocked, waiting Start signal via Stars.</source>
        <translation>測定はブロックされています。Stars 経由の開始信号を待っています。</translation>
    </message>
    <message>
        <source>Writing Header.</source>
        <translation>ヘッダを書き込み中。</translation>
    </message>
    <message>
        <source>The Measurement has Finished</source>
        <translation>測定が終了しました</translation>
    </message>
    <message>
        <source>The Measurement is Stopped</source>
        <translation>測定を中止しました</translation>
    </message>
    <message>
        <source>Measure Background</source>
        <translation>バックグラウンド測定</translation>
    </message>
    <message>
        <source>mu</source>
        <translation>mu</translation>
    </message>
    <message>
        <source>mu2</source>
        <translation>mu2</translation>
    </message>
    <message>
        <source>mu3</source>
        <translation>mu3</translation>
    </message>
    <message>
        <source>I0</source>
        <translation>I0</translation>
    </message>
    <message>
        <source>mu(E)</source>
        <translation>mu(E)</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>エネルギー</translation>
    </message>
    <message>
        <source>At least 1 detector should be selected, except I0.</source>
        <translation>I0 以外に少なくとも 1 つの検出器を選択してください。</translation>
    </message>
    <message>
        <source>I1 should be selectedto display &apos;Log(I1/A1)&apos; or &apos;Log(-I1/A1)&apos;.</source>
        <translation>&apos;Log(I1/A1)&apos; または &apos;Log(-I1/A1)&apos; を表示するには I1 を選択してください。</translation>
    </message>
    <message>
        <source>I1 should be selectedto display &apos;Log(I1/A2)&apos; or &apos;Log(-I1/A2)&apos;.</source>
        <translation>&apos;Log(I1/A2)&apos; または &apos;Log(-I1/A2)&apos; を表示するには I1 を選択してください。</translation>
    </message>
    <message>
        <source>Aux1 should be selectedto display &apos;Log(A1/A2)&apos; or &apos;Log(-A1/A2)&apos;.</source>
        <translation>&apos;Log(A1/A2)&apos; または &apos;Log(-A1/A2)&apos; を表示するには Aux1 を選択してください。</translation>
    </message>
</context>
<context>
    <name>SelectCh</name>
    <message>
        <source>Active</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>無効</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Real</source>
        <translation>リアル</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The process to measure backgound level is going on!</source>
        <translation>バックグラウンドを測定中です！</translation>
    </message>
    <message>
        <source>XAFS Measurement cannot Start (1) : (%1) is disabled</source>
        <translation>XAFS測定を開始できません (1) : (%1) は使用できません</translation>
    </message>
    <message>
        <source>Monochromator is used by the process %1!</source>
        <translation>分光器はプロセス %1 が使用中です！</translation>
    </message>
    <message>
        <source>Monochromator is moving!</source>
        <translation>分光器が動作中です！</translation>
    </message>
    <message>
        <source>The block parameter is out of range.</source>
        <translation>ブロックパラメータが範囲外です。</translation>
    </message>
    <message>
        <source>Measurement time of a block is less than 0.</source>
        <translation>ブロックの測定時間が 0 未満です。</translation>
    </message>
    <message>
        <source>Invalid block data.</source>
        <translation>ブロックデータが不正です。</translation>
    </message>
    <message>
        <source>Data File is not Selected!</source>
        <translation>データファイルが選択されていません！</translation>
    </message>
    <message>
        <source>Measured points are too many. It should be less than %1 in QXAFS mode.</source>
        <translation>測定点が多すぎます。QXAFSモードでは %1 未満にしてください。</translation>
    </message>
    <message>
        <source>F-Detector can not be used for QXAFS</source>
        <translation>蛍光検出器は QXAFS には使えません</translation>
    </message>
    <message>
        <source>Block parameters for step scan has not been set normally</source>
        <translation>ステップスキャンのブロックパラメータが正しく設定されていません</translation>
    </message>
    <message>
        <source>Measured points (%1) are too many. It should be less than %2 in normal XAFS mode.</source>
        <translation>測定点 (%1) が多すぎます。通常のXAFSモードでは %2 未満にしてください。</translation>
    </message>
    <message>
        <source>Alert level (%1) of (%2) is too high to start measurement.</source>
        <translation>(%2) の警報レベル (%1) が高すぎるため、測定を開始できません。</translation>
    </message>
    <message>
        <source>The folder for data files [%1] not exist.</source>
        <translation>データファイルのフォルダ [%1] がありません。</translation>
    </message>
    <message>
        <source>File [%1] Over Write ?</source>
        <translation>ファイル [%1] を上書きしますか？</translation>
    </message>
    <message>
        <source>&lt;center&gt;&lt;h1&gt;Check Block Parametes&lt;/h1&gt;&lt;br&gt;Block Parameters were generated for %1(%2)&lt;br&gt;But %3(%4) is seleced now&lt;/center&gt;</source>
        <translation>&lt;center&gt;&lt;h1&gt;ブロックパラメータを確認してください&lt;/h1&gt;&lt;br&gt;ブロックパラメータは %1(%2) 用に作られました&lt;br&gt;しかし今は %3(%4) が選ばれています&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Warning Level %1 of %2 is too high.
</source>
        <translation>%2 の警告レベル %1 が高すぎます。
</translation>
    </message>
    <message>
        <source>Continue Measurement ?</source>
        <translation>測定を続けますか？</translation>
    </message>
    <message>
        <source>Background level could not be measured.</source>
        <translation>バックグラウンドを測定できませんでした。</translation>
    </message>
    <message>
        <source>A graph area can not be prepared.</source>
        <translation>グラフ領域を用意できません。</translation>
    </message>
    <message>
        <source>QXAFS</source>
        <translation>QXAFS</translation>
    </message>
    <message>
        <source>XAFS</source>
        <translation>XAFS</translation>
    </message>
    <message>
        <source>BG Measuring</source>
        <translation>BG測定中</translation>
    </message>
    <message>
        <source>Already Measuring Dark!</source>
        <translation>すでにダークを測定中です！</translation>
    </message>
    <message>
        <source>Measurement is going on!</source>
        <translation>測定中です！</translation>
    </message>
    <message>
        <source>Scan cannot Start : (%1) is disabled</source>
        <translation>スキャンを開始できません : (%1) は使用できません</translation>
    </message>
    <message>
        <source>Selected sensors [%1] and [%2] are conflicting.</source>
        <translation>選んだセンサー [%1] と [%2] が競合しています。</translation>
    </message>
    <message>
        <source>The Sensor [%1] is used by the process %2!</source>
        <translation>センサー [%1] はプロセス %2 が使用中です！</translation>
    </message>
    <message>
        <source>Close Shutter!!</source>
        <translation>シャッターを閉じてください!!</translation>
    </message>
    <message>
        <source>Make sure that shutte is closed.  Then push the &apos;red&apos; button.</source>
        <translation>シャッターが閉じていることを確かめてから、「赤い」ボタンを押してください。</translation>
    </message>
    <message>
        <source>Invalid dwell time [%1] was set for [%2].However, the background was set as if the time was set at 1sec.</source>
        <translation>[%2] に不正な測定時間 [%1] が設定されていました。バックグラウンドは 1 秒として設定しました。</translation>
    </message>
    <message>
        <source>Open Shutter!!</source>
        <translation>シャッターを開けてください!!</translation>
    </message>
    <message>
        <source>Make sure that shutte is opened.  Then push the &apos;red&apos; button.</source>
        <translation>シャッターが開いていることを確かめてから、「赤い」ボタンを押してください。</translation>
    </message>
    <message>
        <source>Delectors are not Selected Properly</source>
        <translation>検出器が正しく選ばれていません</translation>
    </message>
    <message>
        <source>Too long acquisition time per point (%1&gt;%2) for [%3]. Decrease acquisition time or Increase data points.</source>
        <translation>[%3] の1点あたりの取得時間が長すぎます (%1&gt;%2)。取得時間を減らすか、測定点を増やしてください。</translation>
    </message>
    <message>
        <source>The sensor [%1] can not use for the QXafs.</source>
        <translation>センサー [%1] は QXafs には使えません。</translation>
    </message>
    <message>
        <source>The sensor [%1] can not use for the Normal Xafs.</source>
        <translation>センサー [%1] は通常の Xafs には使えません。</translation>
    </message>
    <message>
        <source>Meas cannot Start (3): (%1) is disabled</source>
        <translation>測定を開始できません (3): (%1) は使用できません</translation>
    </message>
    <message>
        <source>Identical sensor [%1:%2,%3:%4] is used as different inputs, like I0 and I1.</source>
        <translation>同じセンサー [%1:%2,%3:%4] が I0 と I1 のように別々の入力に使われています。</translation>
    </message>
    <message>
        <source>View %1</source>
        <translation>ビュー %1</translation>
    </message>
</context>
<context>
    <name>DarkTable</name>
    <message>
        <source>Sensor Name</source>
        <translation>センサー名</translation>
    </message>
    <message>
        <source>Dark Value</source>
        <translation>ダーク値</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Set Up a %1 Channel</source>
        <translation>%1 チャンネルの設定</translation>
    </message>
    <message>
        <source>%1 Start</source>
        <translation>%1 開始</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The definition file [%1] is empty: it names no unit and no setting.
</source>
        <translation>定義ファイル [%1] は空です: ユニットも設定も書かれていません。
</translation>
    </message>
    <message>
        <source>ReadDef:: [%1] line %2: a %3 line needs at least %4 fields, this one has %5; no unit is made from it: [%6]</source>
        <translation>ReadDef:: [%1] %2 行目: %3 行には少なくとも %4 個の項目が必要ですが、この行には %5 個しかありません。この行からはユニットを作りません: [%6]</translation>
    </message>
</context>
<context>
    <name>Stars</name>
    <message>
        <source>A received line is longer than %1 bytes: it is cut there and the rest of it, up to its line end, is discarded.</source>
        <translation>受信した行が %1 バイトを超えています: そこで切り、行末までの残りは捨てました。</translation>
    </message>
    <message>
        <source>A received line with a malformed receiver is dropped [%1]</source>
        <translation>宛先の形が正しくない受信行を捨てました [%1]</translation>
    </message>
</context>
<context>
    <name>TYView</name>
    <message>
        <source>L. Scale</source>
        <translation>対数目盛</translation>
    </message>
</context>
<context>
    <name>cBar</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
</context>
<context>
    <name>RelAbs</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>相対</translation>
    </message>
    <message>
        <source>Abs</source>
        <translation>絶対</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Scan data is not valid</source>
        <translation>スキャンデータが有効ではありません</translation>
    </message>
    <message>
        <source>Save file name is not selected</source>
        <translation>保存するファイル名が選ばれていません</translation>
    </message>
    <message>
        <source>The file [%1] can not open to record the data</source>
        <translation>データを記録するファイル [%1] を開けません</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Data root is set at %1</source>
        <translation>データルートを %1 に設定しました</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Fitting Conditions to find a peak for Scan</source>
        <translation>スキャンのピーク探索のフィッティング条件</translation>
    </message>
    <message>
        <source>Record All SSD Chs in ssd.dat while Monitoring</source>
        <translation>モニター中に SSD の全チャンネルを ssd.dat に記録</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The monitoring sensors might used for scanning, as &apos;Additonal&apos; button is checked.</source>
        <translation>&apos;Additonal&apos; ボタンが押されているので、モニターするセンサーはスキャンで使われている可能性があります。</translation>
    </message>
    <message>
        <source>No drawing area is avairable</source>
        <translation>描画できる領域がありません</translation>
    </message>
    <message>
        <source>No Record file is selected</source>
        <translation>記録ファイルが選ばれていません</translation>
    </message>
    <message>
        <source>At least 1 sensor should be selected for the monitor</source>
        <translation>モニターするセンサーを少なくとも 1 つ選んでください</translation>
    </message>
    <message>
        <source>The Sensor [%1] can use only in QXafs mode.</source>
        <translation>センサー [%1] は QXafs モードでしか使えません。</translation>
    </message>
    <message>
        <source>Monitor data is not valid</source>
        <translation>モニターデータが有効ではありません</translation>
    </message>
    <message>
        <source>The running monitor records into [%1]; select another file name</source>
        <translation>実行中のモニターが [%1] に記録しています。別のファイル名を選んでください</translation>
    </message>
    <message>
        <source>The file [%1] exists. Overwrite it?</source>
        <translation>ファイル [%1] は既にあります。上書きしますか?</translation>
    </message>
    <message>
        <source>The file [%1] could not be written</source>
        <translation>ファイル [%1] に書き込めませんでした</translation>
    </message>
    <message>
        <source>Monitor: the file [%1] could not be written; monitoring goes on</source>
        <translation>モニター: ファイル [%1] に書き込めませんでした。モニターは続けます</translation>
    </message>
    <message>
        <source>Going to initial position.</source>
        <translation>開始位置へ移動中。</translation>
    </message>
    <message>
        <source>The Scan has Finished</source>
        <translation>スキャンが終了しました</translation>
    </message>
    <message>
        <source>Scan Finished</source>
        <translation>スキャン終了</translation>
    </message>
    <message>
        <source>Although the &apos;Additional&apos; button is checked, the monitoring process is running.</source>
        <translation>&apos;Additional&apos; ボタンが押されていますが、モニター処理が実行中です。</translation>
    </message>
    <message>
        <source>No drawing screen is available</source>
        <translation>描画できる画面がありません</translation>
    </message>
    <message>
        <source>Scan cannot Start : no sensor is defined</source>
        <translation>スキャンを開始できません : センサーが定義されていません</translation>
    </message>
    <message>
        <source>The Sensor (%1) can use only in QXafs mode.</source>
        <translation>センサー (%1) は QXafs モードでしか使えません。</translation>
    </message>
    <message>
        <source>Continuous scan is not available for the sensor (%1).</source>
        <translation>センサー (%1) は連続スキャンに使えません。</translation>
    </message>
    <message>
        <source>Error: Scan Step is 0.</source>
        <translation>エラー: スキャンのステップが 0 です。</translation>
    </message>
    <message>
        <source>Error: Scan Dwell Time should be larger than 0.</source>
        <translation>エラー: スキャンの積算時間は 0 より大きくしてください。</translation>
    </message>
    <message>
        <source>Scan Start (%1 %2)</source>
        <translation>スキャン開始 (%1 %2)</translation>
    </message>
    <message>
        <source>The Motor [%1] is disabled!</source>
        <translation>モーター [%1] は使えません!</translation>
    </message>
</context>
<context>
    <name>CheckRangeOutSensors</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>動作:</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>最小:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>最大:</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Recommend the best selection of &amp;gases for selected Edge</source>
        <translation>選んだ吸収端に最適なガスを推奨(&amp;G)</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>List of Sensors</source>
        <translation>適用検出器</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>At Mark, &apos;@&apos;, can not be used in audo meas definition line.</source>
        <translation>自動測定の定義行にアットマーク &apos;@&apos; は使えません。</translation>
    </message>
    <message>
        <source>Parenthesis &apos;(&apos; and &apos;)&apos; are not making pair in audo meas definition line.</source>
        <translation>自動測定の定義行の括弧 &apos;(&apos; と &apos;)&apos; が対になっていません。</translation>
    </message>
    <message>
        <source>Audo meas definition line is empty.</source>
        <translation>自動測定の定義行が空です。</translation>
    </message>
    <message>
        <source>Recorded Position is not with &apos;A&apos; indicated position</source>
        <translation>記録位置が &apos;A&apos; の示す位置と共に書かれていません</translation>
    </message>
    <message>
        <source>Position correction is not located at end of position designation.</source>
        <translation>位置補正の指定が位置指定の最後にありません。</translation>
    </message>
    <message>
        <source>The range of holders is too long in audo meas definition line.</source>
        <translation>自動測定の定義行のホルダー範囲が長すぎます。</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>ガス</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>(Trans.(%))</source>
        <translation>(透過率(%))</translation>
    </message>
    <message>
        <source>Total(sccm)</source>
        <translation>合計(sccm)</translation>
    </message>
    <message>
        <source>Purge(min)</source>
        <translation>パージ(分)</translation>
    </message>
    <message>
        <source>Rest(min)</source>
        <translation>残り(分)</translation>
    </message>
    <message>
        <source>I0(%1) is greater than %2. Ok!</source>
        <translation>I0(%1) は %2 以上です。OK!</translation>
    </message>
    <message>
        <source>I0(%1) is less than %2. NG!</source>
        <translation>I0(%1) は %2 未満です。NG!</translation>
    </message>
    <message>
        <source>I0(%1) is less than %2!</source>
        <translation>I0(%1) は %2 未満です!</translation>
    </message>
    <message>
        <source>NG Condition!</source>
        <translation>NG 条件!</translation>
    </message>
    <message>
        <source>can&apos;t tune each step as MMStab is not available</source>
        <translation>MMStab が使えないので各点のチューニングはできません</translation>
    </message>
    <message>
        <source>Another scan is under executing.</source>
        <translation>別のスキャンが実行中です。</translation>
    </message>
    <message>
        <source>I0 and/or DTh1 can not set for the tuning.</source>
        <translation>チューニングに I0 または DTh1 を設定できません。</translation>
    </message>
    <message>
        <source>Tuning process can not be started.</source>
        <translation>チューニングを開始できません。</translation>
    </message>
</context>
<context>
    <name>MixedGas</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>(Trans.</source>
        <translation>(透過率</translation>
    </message>
    <message>
        <source>%)  Total</source>
        <translation>%) 合計</translation>
    </message>
    <message>
        <source>sccm </source>
        <translation>sccm</translation>
    </message>
    <message>
        <source> Purge</source>
        <translation>パージ</translation>
    </message>
    <message>
        <source>min  rest</source>
        <translation>分  (残り </translation>
    </message>
    <message>
        <source>min.</source>
        <translation>分)</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Auto mode parameters are illegal.</source>
        <translation>自動測定のパラメーターが正しくありません。</translation>
    </message>
    <message>
        <source>Auto mode parameters are not set.</source>
        <translation>自動測定のパラメーターが設定されていません。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>QXAFS is not available: the run-up rate of the QXAFSMODE line must be above 0.</source>
        <translation>QXAFS は使えません: QXAFSMODE 行の立ち上がり率は 0 より大きくなければなりません。</translation>
    </message>
    <message>
        <source>Cycle: </source>
        <translation>1 周期: </translation>
    </message>
    <message>
        <source>Total: </source>
        <translation>合計: </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Return back to the start position</source>
        <translation>開始位置へ戻っています</translation>
    </message>
    <message>
        <source>Start QXAFS Measurement!</source>
        <translation>QXAFS 測定を開始します!</translation>
    </message>
    <message>
        <source>Moving DXM to the start point</source>
        <translation>分光器を開始点へ移動中</translation>
    </message>
    <message>
        <source>Fwd</source>
        <translation>往</translation>
    </message>
    <message>
        <source>Waiting Interval at start position</source>
        <translation>開始位置で間隔待ち</translation>
    </message>
    <message>
        <source>Forward scan</source>
        <translation>往路スキャン</translation>
    </message>
    <message>
        <source>Meas Again: Repeat %1</source>
        <translation>再測定: 繰り返し %1</translation>
    </message>
    <message>
        <source>Bwd</source>
        <translation>復</translation>
    </message>
    <message>
        <source>Waiting Interval at end position</source>
        <translation>終了位置で間隔待ち</translation>
    </message>
    <message>
        <source>Backward scan</source>
        <translation>復路スキャン</translation>
    </message>
    <message>
        <source>Pausing at start position</source>
        <translation>開始位置で一時停止中</translation>
    </message>
    <message>
        <source>Pausing at end position</source>
        <translation>終了位置で一時停止中</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>I1</source>
        <translation>I1</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>Meas: QXafs Finished</source>
        <translation>測定: QXAFS 終了</translation>
    </message>
    <message>
        <source>QXafs data points [%1] and Encorder Points [%2].</source>
        <translation>QXAFS データ点数 [%1]、エンコーダ点数 [%2]。</translation>
    </message>
    <message>
        <source>Can&apos;t open QXafs data file [%1] to write data body.</source>
        <translation>QXAFS データファイル [%1] を開けず、データを書けません。</translation>
    </message>
    <message>
        <source>Can&apos;t open QXafs data file as Step Scan [%1] to write data body.</source>
        <translation>ステップスキャン形式の QXAFS データファイル [%1] を開けず、データを書けません。</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Old Style Data Record for Q-XAFS measurement (The recorded angle is shifted by 1/2 step of measurement)</source>
        <translation>Q-XAFS 測定の旧形式データ記録 (記録される角度が測定の 1/2 ステップずれます)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Remote %1 [%2] refused: it must stay under the data folder [%3].</source>
        <translation>リモートの%1 [%2] を拒否しました: データフォルダ [%3] の下でなければなりません。</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>フォルダ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>For Changer %1 : The Unit of Id %2 is not.</source>
        <translation>チェンジャー %1 : ID %2 のユニットがありません。</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>移動中</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>ROI set-up file</source>
        <translation>ROI 設定ファイル</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cannot open the MCA calibration table [%1]: 0.01 keV per pixel is used.</source>
        <translation>MCA 校正表 [%1] を開けません: 1 ピクセル 0.01 keV を使います。</translation>
    </message>
</context>
<context>
    <name>MCAView</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Pop/Dock</source>
        <translation>ポップ/ドック</translation>
    </message>
    <message>
        <source>F. Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>ROI Locked</source>
        <translation>ROI 固定</translation>
    </message>
    <message>
        <source>MCA Ch. : </source>
        <translation>MCA Ch. : </translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>カーソル</translation>
    </message>
    <message>
        <source> Pos. [keV] : </source>
        <translation> 位置 [keV] : </translation>
    </message>
    <message>
        <source> Pos. [ch] : </source>
        <translation> 位置 [ch] : </translation>
    </message>
    <message>
        <source> Val. : </source>
        <translation> 値 : </translation>
    </message>
    <message>
        <source>ROI </source>
        <translation>ROI </translation>
    </message>
    <message>
        <source> Start [keV] : </source>
        <translation> 開始 [keV] : </translation>
    </message>
    <message>
        <source> End [keV] : </source>
        <translation> 終了 [keV] : </translation>
    </message>
    <message>
        <source> Count : </source>
        <translation> カウント : </translation>
    </message>
    <message>
        <source>   CPS : </source>
        <translation>   CPS : </translation>
    </message>
    <message>
        <source>Real Time : </source>
        <translation>リアルタイム : </translation>
    </message>
    <message>
        <source>Live Time : </source>
        <translation>ライブタイム : </translation>
    </message>
    <message>
        <source>Dead Time : </source>
        <translation>デッドタイム : </translation>
    </message>
    <message>
        <source>ICR : </source>
        <translation>ICR : </translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Cannot write the peak-fit statistics to [%1].</source>
        <translation>ピークフィットの統計を [%1] に書けません。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Current Position of [%1] : [%2] %3</source>
        <translation>[%1] の現在位置 : [%2] %3</translation>
    </message>
    <message>
        <source>The target [%1] is not a number: %2 does not move.</source>
        <translation>目標 [%1] は数値ではありません: %2 は動きません。</translation>
    </message>
    <message>
        <source>Setup: %1 : GoTo %2 : Speed %3</source>
        <translation>セットアップ: %1 : %2 へ移動 : 速度 %3</translation>
    </message>
    <message>
        <source>Setup: %1 : Stopped at %2</source>
        <translation>セットアップ: %1 : %2 で停止</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The Monochromator is used by the process %1!</source>
        <translation>分光器はプロセス %1 が使用中です!</translation>
    </message>
</context>
<context>
    <name>MoveWith</name>
    <message>
        <source>Move with the monochromator: held by another process, not moved: %1</source>
        <translation>分光器連動: 他のプロセスが使用中のため動かしません: %1</translation>
    </message>
    <message>
        <source>Cannot save the move-with table [%1].</source>
        <translation>連動テーブル [%1] を保存できません。</translation>
    </message>
    <message>
        <source>Cannot load the move-with table [%1].</source>
        <translation>連動テーブル [%1] を読み込めません。</translation>
    </message>
</context>
<context>
    <name>SMButton</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>&lt;&lt;&lt;&lt;</source>
        <translation>&lt;&lt;&lt;&lt;</translation>
    </message>
    <message>
        <source>10 mm</source>
        <translation>10 mm</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>  Stage Slider  </source>
        <translation>  ステージスライダー  </translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>移動先</translation>
    </message>
    <message>
        <source>puls</source>
        <translation>パルス</translation>
    </message>
    <message>
        <source>unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低速</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中速</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高速</translation>
    </message>
    <message>
        <source>The target [%1] is not a number: %2 does not move.</source>
        <translation>目標 [%1] は数値ではありません: %2 は動きません。</translation>
    </message>
</context>
<context>
    <name>PositionRecorder</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>All Motors</source>
        <translation>全モーター</translation>
    </message>
    <message>
        <source>Sel.</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択済み</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>in Met. Unit</source>
        <translation>実単位で</translation>
    </message>
    <message>
        <source>in Pulse</source>
        <translation>パルスで</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
</context>
<context>
    <name>StarsSV2</name>
    <message>
        <source>A measurement, scan or monitor is running. Reconnecting to the server cuts every device off. Reconnect anyway?</source>
        <translation>測定・スキャン・モニターが動作中です。サーバーへ再接続すると全ての機器との接続が切れます。再接続しますか?</translation>
    </message>
    <message>
        <source>Restored server address [%1]; it is used at the next ReConnect.</source>
        <translation>サーバーアドレス [%1] を復元しました。次の再接続で使います。</translation>
    </message>
    <message>
        <source>Restored server port [%1]; it is used at the next ReConnect.</source>
        <translation>サーバーポート [%1] を復元しました。次の再接続で使います。</translation>
    </message>
</context>
<context>
    <name>AlarmConditions</name>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Alarm Id</source>
        <translation>アラーム ID</translation>
    </message>
    <message>
        <source>Alarm Dev</source>
        <translation>アラーム機器</translation>
    </message>
    <message>
        <source>Alarm Name</source>
        <translation>アラーム名</translation>
    </message>
    <message>
        <source>Alarm Signal</source>
        <translation>アラーム信号</translation>
    </message>
</context>
<context>
    <name>ScrollWGrid</name>
    <message>
        <source>ScrollArea</source>
        <translation>スクロール領域</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>: Drivers status watch active</source>
        <translation>: ドライバー状態の監視を有効</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>ドライバー</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>機器</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Clr. Enable</source>
        <translation>有効をクリア</translation>
    </message>
    <message>
        <source>IsBusy</source>
        <translation>動作中</translation>
    </message>
    <message>
        <source>Busy Units</source>
        <translation>動作中ユニット</translation>
    </message>
    <message>
        <source>IsBusy2</source>
        <translation>応答待ち</translation>
    </message>
    <message>
        <source>Busy2 Units</source>
        <translation>応答待ちユニット</translation>
    </message>
    <message>
        <source>Clr. Busys</source>
        <translation>動作中をクリア</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Encorder</source>
        <translation>エンコーダー</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>not Connected</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>SelMC2</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TYView</name>
    <message>
        <source>A. Scale</source>
        <translation>自動目盛</translation>
    </message>
</context>
<context>
    <name>DarkTable</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Pop/Doc</source>
        <translation>ポップ/ドック</translation>
    </message>
    <message>
        <source>Pop/Doc Tab</source>
        <translation>タブのポップ/ドック</translation>
    </message>
    <message>
        <source>Select an Atom</source>
        <translation>元素を選択</translation>
    </message>
    <message>
        <source>Select a Target Atom</source>
        <translation>測定する元素を選択</translation>
    </message>
    <message>
        <source>Select an absorption edge</source>
        <translation>吸収端を選択</translation>
    </message>
    <message>
        <source>k step</source>
        <translation>k ステップ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The monochromator&apos;s position at the start was not known: it stays where the measurement ended.</source>
        <translation>測定開始時の分光器の位置が不明でした: 測定終了位置に留まります。</translation>
    </message>
</context>
<context>
    <name>AUnit0</name>
    <message>
        <source>its node %1 left</source>
        <translation>ノード %1 が離脱</translation>
    </message>
</context>
<context>
    <name>FaultBox</name>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;A unit failed&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;ユニットに異常が起きました&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
</context>
<context>
    <name>UnitFault</name>
    <message>
        <source>%1 answered &quot;%2&quot; to &quot;%3&quot;</source>
        <translation>%1 が &quot;%3&quot; に &quot;%2&quot; と応答しました</translation>
    </message>
    <message>
        <source>%1 was lost (%2) while waiting for &quot;%3&quot;</source>
        <translation>&quot;%3&quot; の応答待ちの間に %1 が失われました (%2)</translation>
    </message>
    <message>
        <source>%1 did not answer &quot;%3&quot; within %2 s</source>
        <translation>%1 が &quot;%3&quot; に %2 秒以内に応答しませんでした</translation>
    </message>
    <message>
        <source>%1 answered &quot;%3&quot; with too few readings (%2)</source>
        <translation>%1 の &quot;%3&quot; への応答はデータ数が足りません (%2)</translation>
    </message>
    <message>
        <source>%1 changed its MCA length to %2 pixels (answering &quot;%3&quot;)</source>
        <translation>%1 の MCA 長が %2 ピクセルに変わりました (&quot;%3&quot; への応答)</translation>
    </message>
</context>
<context>
    <name>BlockMath</name>
    <message>
        <source>The points [%1] of block %2 must be 1 to %3.</source>
        <translation>ブロック %2 の点数 [%1] は 1 から %3 の間でなければなりません。</translation>
    </message>
    <message>
        <source>The measurement time [%1] of block %2 must be above 0.</source>
        <translation>ブロック %2 の計測時間 [%1] は 0 より大きくなければなりません。</translation>
    </message>
    <message>
        <source>The measurement time [%1] of block %2 must be above 0 and at most %3 s.</source>
        <translation>ブロック %2 の計測時間 [%1] は 0 より大きく %3 秒以下でなければなりません。</translation>
    </message>
</context>
<context>
    <name>SeqScript</name>
    <message>
        <source>line %1 is longer than %2 characters</source>
        <translation>%1 行目が %2 文字を超えています</translation>
    </message>
</context>
<context>
    <name>PlainFile</name>
    <message>
        <source>no file is named</source>
        <translation>ファイル名がありません</translation>
    </message>
</context>
<context>
    <name>SmallTextFile</name>
    <message>
        <source>it does not exist</source>
        <translation>存在しません</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>%1 バイトより大きいファイルです</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Conditions Over Velmar</source>
        <translation>Velmar 全体の条件</translation>
    </message>
    <message>
        <source>Calibrate the original point of the Pulse Moter Controller which controll the DXM.
The original point will be changed as the angle calculated from the pulse will be equal to the angle observed by the encorder. </source>
        <translation>分光器 (DXM) を制御するパルスモータコントローラの原点を較正します。
パルスから計算した角度がエンコーダで読んだ角度に等しくなるように原点を変更します。</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Calibrate DXM controlling PMC</source>
        <translation>DXM 制御 PMC の較正</translation>
    </message>
    <message>
        <source>Data Root</source>
        <translation>データルート</translation>
    </message>
    <message>
        <source>Chk File Root: </source>
        <translation>チェックファイルのルート: </translation>
    </message>
    <message>
        <source>Position of Dialogs:  X</source>
        <translation>ダイアログの位置:  X</translation>
    </message>
    <message>
        <source>800</source>
        <comment>initial value</comment>
        <translation>800</translation>
    </message>
    <message>
        <source>   Y</source>
        <translation>   Y</translation>
    </message>
    <message>
        <source>500</source>
        <comment>initial value</comment>
        <translation>500</translation>
    </message>
    <message>
        <source>    Show Pilot Dialog</source>
        <translation>    見本ダイアログを表示</translation>
    </message>
    <message>
        <source>Sow</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Conditions for XAFS Measurement</source>
        <translation>XAFS 測定の条件</translation>
    </message>
    <message>
        <source>Measurement will conduct at even interval : </source>
        <translation>等間隔で測定する単位 : </translation>
    </message>
    <message>
        <source>&amp;in selected unit for display</source>
        <translation>表示に選んだ単位で(&amp;I)</translation>
    </message>
    <message>
        <source>in &amp;degree</source>
        <translation>角度(度)で(&amp;D)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The 2nd raw in data-file of normal XAFS measurement will be encorder-reading value.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常の XAFS 測定のデータファイルの 2 列目はエンコーダの読み値になります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>E&amp;ncorder is always used for Recorded Th</source>
        <translation>記録する角度に常にエンコーダを使う(&amp;N)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The 2nd raw in data-file of normal XAFS measurement will be encorder-reading values or values calculated from the answer of the puls-motor-controller.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常の XAFS 測定のデータファイルの 2 列目は、エンコーダの読み値か、パルスモータコントローラの応答から計算した値になります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Encorder or &apos;calc from PM&apos; is used as selected</source>
        <translation>選択に従いエンコーダか「パルスから計算」を使う</translation>
    </message>
    <message>
        <source>Dth1 tuning table</source>
        <translation>Δθ1 調整テーブル</translation>
    </message>
    <message>
        <source>Any Time</source>
        <translation>常時</translation>
    </message>
    <message>
        <source>On XAFS Meas</source>
        <translation>XAFS 測定時</translation>
    </message>
    <message>
        <source>No</source>
        <translation>使わない</translation>
    </message>
    <message>
        <source>Tune On Passive Eng Change</source>
        <translation>外部からのエネルギー変更でも調整</translation>
    </message>
    <message>
        <source>Pop up a window to show the tuning table of the Delta Theta 1.    The table can be edited in the window.</source>
        <translation>Δθ1 の調整テーブルを別ウィンドウに表示します。    テーブルはそのウィンドウで編集できます。</translation>
    </message>
    <message>
        <source>Show Dth1 Tuning Table</source>
        <translation>Δθ1 調整テーブルを表示</translation>
    </message>
    <message>
        <source>The tuning table will be saved with the file name of &quot;date-TuningTable.txt&quot; style, like as, &quot;130722-TuningTable.txt&quot;.     When you want to make Velmar read the table, rename the file to TuningTable.txt.   Then Velmar read the file on start up.</source>
        <translation>調整テーブルは &quot;日付-TuningTable.txt&quot; 形式 (例: &quot;130722-TuningTable.txt&quot;) のファイル名で保存されます。     Velmar に読ませたいときはファイル名を TuningTable.txt に変えてください。   Velmar は起動時にそのファイルを読みます。</translation>
    </message>
    <message>
        <source>Save Dth1 Tuning Table</source>
        <translation>Δθ1 調整テーブルを保存</translation>
    </message>
    <message>
        <source>Load Dth1 Tuning Table</source>
        <translation>Δθ1 調整テーブルを読込</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When the button is checked,&lt;/p&gt;&lt;p&gt;the step XAFS measurement stays at a energy while the I0 intensity is less than the given threshold.&lt;/p&gt;&lt;p&gt;The conditions, if the button is checked or not and the value of the threshold, can be changed&lt;/p&gt;&lt;p&gt;while a XAFS measurement.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;このボタンがチェックされていると、&lt;/p&gt;&lt;p&gt;I0 強度が指定のしきい値より小さい間、ステップ XAFS 測定はそのエネルギーに留まります。&lt;/p&gt;&lt;p&gt;チェックの有無としきい値は&lt;/p&gt;&lt;p&gt;XAFS 測定中にも変更できます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;Check I0 intensity before move to the next step (Step XAFS) </source>
        <translation>次のステップへ進む前に I0 強度を確認 (ステップ XAFS)(&amp;C) </translation>
    </message>
    <message>
        <source>The Threshold I0 intensity if go on or not. : </source>
        <translation>先へ進むかどうかの I0 強度のしきい値 : </translation>
    </message>
    <message>
        <source>1000</source>
        <comment>initial value</comment>
        <translation>1000</translation>
    </message>
    <message>
        <source>cps</source>
        <translation>cps</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When the button is checked, I0 intensity is checked before each XAFS measurement, and the measurement will be blocked unless the following condition is satisfied.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;このボタンがチェックされていると、各 XAFS 測定の前に I0 強度を確認し、次の条件を満たさない限り測定を止めます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Check I0 intensity before a XAFS measurement</source>
        <translation>XAFS 測定の前に I0 強度を確認</translation>
    </message>
    <message>
        <source>Lock XAFS Meas. on False</source>
        <translation>不足なら XAFS 測定をロック</translation>
    </message>
    <message>
        <source>Threshold %</source>
        <translation>しきい値 %</translation>
    </message>
    <message>
        <source>80</source>
        <comment>initial value</comment>
        <translation>80</translation>
    </message>
    <message>
        <source>Std. Value</source>
        <translation>基準値</translation>
    </message>
    <message>
        <source>1000000</source>
        <comment>initial value</comment>
        <translation>1000000</translation>
    </message>
    <message>
        <source>Set Std.</source>
        <translation>基準値設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When &amp;quot;Range Out Check&amp;quot; is enabled, measured values are checked after the measurement to find if the values are range out or not.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;「レンジアウト確認」が有効なとき、測定後に測定値がレンジアウトしていないか確認します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Enable Range Out Check</source>
        <translation>レンジアウト確認を有効にする</translation>
    </message>
    <message>
        <source>Info File: </source>
        <translation>情報ファイル: </translation>
    </message>
    <message>
        <source>New Format Info File</source>
        <translation>新形式の情報ファイル</translation>
    </message>
    <message>
        <source>Old Format Info File</source>
        <translation>旧形式の情報ファイル</translation>
    </message>
    <message>
        <source>No. Info File</source>
        <translation>情報ファイルなし</translation>
    </message>
    <message>
        <source>Some additional information is recorded 
with usual 9809 format datas.</source>
        <translation>通常の 9809 形式のデータに
追加の情報を記録します。</translation>
    </message>
    <message>
        <source>&amp;Record Addicional Informations in &quot;.dat&quot; XAFS file</source>
        <translation>&quot;.dat&quot; XAFS ファイルに追加情報を記録(&amp;R)</translation>
    </message>
    <message>
        <source>Count up file No. from </source>
        <translation>ファイル番号の開始値 </translation>
    </message>
    <message>
        <source>for  the XAFS meas.</source>
        <translation>(XAFS 測定)</translation>
    </message>
    <message>
        <source>Time Stump Pattern in Meas. File Name</source>
        <translation>測定ファイル名の時刻パターン</translation>
    </message>
    <message>
        <source>yyMMdd-hhmmss_zzz</source>
        <comment>initial value</comment>
        <translation>yyMMdd-hhmmss_zzz</translation>
    </message>
    <message>
        <source>Default pattern &quot;yyMMdd-hhmmss_zzz&quot;</source>
        <translation>デフォルトパターン &quot;yyMMdd-hhmmss_zzz&quot;</translation>
    </message>
    <message>
        <source>Year : yy, Month MM, Day : dd, Hour : hh, Minutes : mm, Seconds : ss, The rest : zzz</source>
        <translation>年 : yy, 月 : MM, 日 : dd, 時 : hh, 分 : mm, 秒 : ss, 秒以下 : zzz</translation>
    </message>
    <message>
        <source>When the mixed-gas system is available for Ion chambers</source>
        <translation>電離箱に混合ガス装置が使えるとき</translation>
    </message>
    <message>
        <source>Show &amp;transmissions with given ratios of gases</source>
        <translation>指定したガス比率での透過率を表示(&amp;T)</translation>
    </message>
    <message>
        <source>    Alert when the differ of the calc. trans. is larger than </source>
        <translation>    計算した透過率の差が次より大きいとき警告 </translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>When Use I2 chamber the Transmission of the I1 chamber should be : </source>
        <translation>I2 電離箱を使うときの I1 電離箱の透過率 : </translation>
    </message>
    <message>
        <source>50</source>
        <comment>initial value</comment>
        <translation>50</translation>
    </message>
    <message>
        <source>40</source>
        <comment>initial value</comment>
        <translation>40</translation>
    </message>
    <message>
        <source>60</source>
        <comment>initial value</comment>
        <translation>60</translation>
    </message>
    <message>
        <source>Tune at Each Step</source>
        <translation>各ステップでの調整</translation>
    </message>
    <message>
        <source>by &amp;PM</source>
        <translation>パルスモータで(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;by Piezo</source>
        <translation>ピエゾで(&amp;B)</translation>
    </message>
    <message>
        <source>in an Absolute range</source>
        <translation>絶対範囲で</translation>
    </message>
    <message>
        <source>in &amp;an Relative range</source>
        <translation>相対範囲で(&amp;A)</translation>
    </message>
    <message>
        <source>Range Start / Width [V]</source>
        <translation>範囲の始点 / 幅 [V]</translation>
    </message>
    <message>
        <source>2.0</source>
        <comment>initial value</comment>
        <translation>2.0</translation>
    </message>
    <message>
        <source>Range End / No Use [V]</source>
        <translation>範囲の終点 / 不使用 [V]</translation>
    </message>
    <message>
        <source>6.0</source>
        <comment>initial value</comment>
        <translation>6.0</translation>
    </message>
    <message>
        <source>Steps / Steps</source>
        <translation>ステップ数 / ステップ数</translation>
    </message>
    <message>
        <source>&amp;Quick Scan</source>
        <translation>クイックスキャン(&amp;Q)</translation>
    </message>
    <message>
        <source>Time [s]</source>
        <translation>時間 [秒]</translation>
    </message>
    <message>
        <source>0.2</source>
        <comment>initial value</comment>
        <translation>0.2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Usually don&apos;t change. Default of &apos;Max Loop&apos; is 40, &apos;Damp. Fact.&apos; is 0.5, and &apos;Prec.&apos; is 1e-6.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常は変更しません。デフォルトは「最大ループ」40、「減衰係数」0.5、「精度」1e-6 です。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Max Loop</source>
        <translation>最大ループ</translation>
    </message>
    <message>
        <source>Damp. Fact.</source>
        <translation>減衰係数</translation>
    </message>
    <message>
        <source>0.5</source>
        <comment>initial value</comment>
        <translation>0.5</translation>
    </message>
    <message>
        <source>RF</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>0.0002</source>
        <comment>initial value</comment>
        <translation>0.0002</translation>
    </message>
    <message>
        <source>RFCR</source>
        <translation>RFCR</translation>
    </message>
    <message>
        <source>1e-6</source>
        <comment>initial value</comment>
        <translation>1e-6</translation>
    </message>
    <message>
        <source>Log Message on Starting XAFS Measurement</source>
        <translation>XAFS 測定開始時のログメッセージ</translation>
    </message>
    <message>
        <source>Step Scan</source>
        <translation>ステップスキャン</translation>
    </message>
    <message>
        <source>Quick Scan</source>
        <translation>クイックスキャン</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;p&gt;Date       : %DATE%&lt;/p&gt;&lt;p&gt;Time       : %TIME%&lt;/p&gt;&lt;p&gt;File Name  : %FNAME%&lt;/p&gt;&lt;p&gt;Comment    : %COMMENT%&lt;/p&gt;&lt;p&gt;Block Params : %UNIT%&lt;/p&gt;&lt;p&gt;%BLOCK%&lt;/p&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;p&gt;Date       : %DATE%&lt;/p&gt;&lt;p&gt;Time       : %TIME%&lt;/p&gt;&lt;p&gt;File Name  : %FNAME%&lt;/p&gt;&lt;p&gt;Comment    : %COMMENT%&lt;/p&gt;&lt;p&gt;Block Params : %UNIT%&lt;/p&gt;&lt;p&gt;%BLOCK%&lt;/p&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;p&gt;Date       : %DATE%&lt;/p&gt;&lt;p&gt;Time       : %TIME%&lt;/p&gt;&lt;p&gt;File Name  : %FNAME%&lt;/p&gt;&lt;p&gt;Comment    : %COMMENT%&lt;/p&gt;&lt;p&gt;Start Eng. : %QSTART%&lt;/p&gt;&lt;p&gt;End Eng.   : %QEND%&lt;/p&gt;&lt;p&gt;Step Eng.  : %QSTEP%&lt;/p&gt;&lt;p&gt;Points     : %QPOINTS%&lt;/p&gt;&lt;p&gt;Meas Time  : %QDWELL%&lt;/p&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;p&gt;Date       : %DATE%&lt;/p&gt;&lt;p&gt;Time       : %TIME%&lt;/p&gt;&lt;p&gt;File Name  : %FNAME%&lt;/p&gt;&lt;p&gt;Comment    : %COMMENT%&lt;/p&gt;&lt;p&gt;Start Eng. : %QSTART%&lt;/p&gt;&lt;p&gt;End Eng.   : %QEND%&lt;/p&gt;&lt;p&gt;Step Eng.  : %QSTEP%&lt;/p&gt;&lt;p&gt;Points     : %QPOINTS%&lt;/p&gt;&lt;p&gt;Meas Time  : %QDWELL%&lt;/p&gt;&lt;p&gt;-------------&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Special Key Words :</source>
        <translation>特別なキーワード :</translation>
    </message>
    <message>
        <source>%DATE% :: Date,    %TIME% :: Time,    %FNAME% :: File Name,    %COMMENT% :: Comment
%UNIT% :: Unit of Block Parameters,    %BLOCK% :: Block Parameters,
%QSTART%, %QEND%, %QSTEP%, %QPOINTS%, and %QDWELL% are also available for Q-XAFS Block parameters.</source>
        <translation>%DATE% :: 日付,    %TIME% :: 時刻,    %FNAME% :: ファイル名,    %COMMENT% :: コメント
%UNIT% :: ブロックパラメータの単位,    %BLOCK% :: ブロックパラメータ,
Q-XAFS のブロックパラメータには %QSTART%, %QEND%, %QSTEP%, %QPOINTS%, %QDWELL% も使えます。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;While the &amp;quot;Block Meas.&amp;quot; is checked, the XAFS measurement is blocked at the start position.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;「測定ブロック」がチェックされている間、XAFS 測定は開始位置で止められます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>When checked, the &amp;XAFS measurement is blocked waiting &apos;Start&apos; signal via stars and Blocked again with &apos;Stop&apos; signal.</source>
        <translation>チェックすると、XAFS 測定は stars 経由の &apos;Start&apos; 信号を待って止まり、&apos;Stop&apos; 信号で再び止まります(&amp;X)。</translation>
    </message>
    <message>
        <source>Record Dar&amp;k</source>
        <translation>ダークを記録(&amp;K)</translation>
    </message>
    <message>
        <source>Dark Record</source>
        <translation>ダーク記録</translation>
    </message>
    <message>
        <source>DarkRecord.dat</source>
        <comment>initial value</comment>
        <translation>DarkRecord.dat</translation>
    </message>
    <message>
        <source>Auto Count Up File &apos;No&apos; </source>
        <translation>ファイルの「番号」を自動で増やす </translation>
    </message>
    <message>
        <source>Auto Count Up on Each Rpt. and Auto Sample Change</source>
        <translation>繰返しと自動試料交換ごとに自動で増やす</translation>
    </message>
    <message>
        <source>Prefix of Auto Count Up &apos;No&apos;</source>
        <translation>自動で増やす「番号」の接頭辞</translation>
    </message>
    <message>
        <source>No</source>
        <comment>initial value</comment>
        <translation>No</translation>
    </message>
    <message>
        <source>Measurement Time Correction</source>
        <translation>測定時間の補正</translation>
    </message>
    <message>
        <source>mtc0.cfg</source>
        <comment>initial value</comment>
        <translation>mtc0.cfg</translation>
    </message>
    <message>
        <source>Show TTime</source>
        <translation>TTime を表示</translation>
    </message>
    <message>
        <source>Show KETime</source>
        <translation>KETime を表示</translation>
    </message>
    <message>
        <source>Show Both</source>
        <translation>両方を表示</translation>
    </message>
    <message>
        <source>Auto Range Controll</source>
        <translation>自動レンジ制御</translation>
    </message>
    <message>
        <source>Conditions for Graph Display</source>
        <translation>グラフ表示の条件</translation>
    </message>
    <message>
        <source>Type of 1st order Differential</source>
        <translation>1 次微分の種類</translation>
    </message>
    <message>
        <source>Type of 2nd order Differential</source>
        <translation>2 次微分の種類</translation>
    </message>
    <message>
        <source>Edit Line Colors</source>
        <translation>線の色の編集</translation>
    </message>
    <message>
        <source>Conditions for Monitor</source>
        <translation>モニターの条件</translation>
    </message>
    <message>
        <source>Conditions for SSD/SDD</source>
        <translation>SSD/SDD の条件</translation>
    </message>
    <message>
        <source>Limit minimu MCA measurement cycle</source>
        <translation>MCA 測定周期の最小値を制限</translation>
    </message>
    <message>
        <source>Minimu Cycle</source>
        <translation>最小周期</translation>
    </message>
    <message>
        <source>[msec]</source>
        <translation>[ミリ秒]</translation>
    </message>
    <message>
        <source>Limit minimum MCA condition diplay cycle</source>
        <translation>MCA 状態表示周期の最小値を制限</translation>
    </message>
    <message>
        <source>Record Each MCA Spectrum when XAFS measurement</source>
        <translation>XAFS 測定時に各点の MCA スペクトルを記録</translation>
    </message>
    <message>
        <source>Check DSP Measurement No</source>
        <translation>DSP の測定番号を確認</translation>
    </message>
    <message>
        <source>Check DSP Measurement ID</source>
        <translation>DSP の測定 ID を確認</translation>
    </message>
    <message>
        <source>Data Wait Time  </source>
        <translation>データ待ち時間  </translation>
    </message>
    <message>
        <source>1.0</source>
        <comment>initial value</comment>
        <translation>1.0</translation>
    </message>
    <message>
        <source>[sec]</source>
        <translation>[秒]</translation>
    </message>
    <message>
        <source>ROI Setup</source>
        <translation>ROI 設定</translation>
    </message>
    <message>
        <source>Conditions for 2D Scan</source>
        <translation>2 次元スキャンの条件</translation>
    </message>
    <message>
        <source>Lower limit of D.T. of a point for R.Cnt.Scn. mode [sec]</source>
        <translation>実連続スキャンでの 1 点の計測時間の下限 [秒]</translation>
    </message>
    <message>
        <source>0.25</source>
        <comment>initial value</comment>
        <translation>0.25</translation>
    </message>
    <message>
        <source>Correction Factor of Estimated Measurement Time</source>
        <translation>推定測定時間の補正係数</translation>
    </message>
    <message>
        <source>1.3</source>
        <comment>initial value</comment>
        <translation>1.3</translation>
    </message>
    <message>
        <source>Conditions of matter for beam line manager</source>
        <translation>ビームライン管理者向けの条件</translation>
    </message>
    <message>
        <source>Full Dump</source>
        <translation>全条件ダンプ</translation>
    </message>
    <message>
        <source>Auto Full Dump</source>
        <translation>自動全条件ダンプ</translation>
    </message>
    <message>
        <source>Exec. Log</source>
        <translation>実行ログ</translation>
    </message>
    <message>
        <source>Use Print Button to break &amp;Velmar</source>
        <translation>印刷ボタンで Velmar を中断する(&amp;V)</translation>
    </message>
    <message>
        <source>When breaked by Print Button Velmar will terminated: </source>
        <translation>印刷ボタンで中断したときの Velmar の終わり方: </translation>
    </message>
    <message>
        <source>by exit(&amp;1)</source>
        <translation>exit で(&amp;1)</translation>
    </message>
    <message>
        <source>b&amp;y cause some exception</source>
        <translation>例外を起こして(&amp;Y)</translation>
    </message>
    <message>
        <source>by a&amp;llocate big memory</source>
        <translation>大きなメモリを確保して(&amp;L)</translation>
    </message>
</context>
<context>
    <name>AUnitSFluo</name>
    <message>
        <source>The data link of %1 has no usable address: [%2 %3]</source>
        <translation>%1 のデータリンクに使えるアドレスがありません: [%2 %3]</translation>
    </message>
    <message>
        <source>The data link of %1 is at %2:%3</source>
        <translation>%1 のデータリンクは %2:%3 です</translation>
    </message>
    <message>
        <source>A broken frame from %1 is dropped</source>
        <translation>%1 から届いた壊れたフレームを捨てました</translation>
    </message>
    <message>
        <source>%1 has one channel and sends no measurement id: the id is not checked</source>
        <translation>%1 は 1 チャンネルのため測定 ID を送りません: ID は確認しません</translation>
    </message>
    <message>
        <source>%1 sends spectra of %2 pixels instead of %3: its frames are dropped</source>
        <translation>%1 が %3 ピクセルではなく %2 ピクセルのスペクトルを送っています。そのフレームは捨てます</translation>
    </message>
</context>
<context>
    <name>aMCASet</name>
    <message>
        <source>Cannot open the MCA file [%1] to write it: %2</source>
        <translation>MCA ファイル [%1] を書き込み用に開けません: %2</translation>
    </message>
    <message>
        <source>Cannot write the MCA file [%1]: %2</source>
        <translation>MCA ファイル [%1] を書き込めません: %2</translation>
    </message>
    <message>
        <source>The spectra of [%1] could not be read from their backing file</source>
        <translation>[%1] のスペクトルを保存先ファイルから読めませんでした</translation>
    </message>
    <message>
        <source>Cannot open the MCA file [%1]: %2</source>
        <translation>MCA ファイル [%1] を開けません: %2</translation>
    </message>
    <message>
        <source>The MCA file [%1]: %2</source>
        <translation>MCA ファイル [%1]: %2</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>it is no MCA file</source>
        <translation>MCA ファイルではありません</translation>
    </message>
    <message>
        <source>its spectra could not be kept in the backing file</source>
        <translation>スペクトルを保存先ファイルに保存できませんでした</translation>
    </message>
    <message>
        <source>%1 pixels of %2 channels: 1 to %3 pixels and 1 to %4 channels are read</source>
        <translation>%2 チャンネル × %1 ピクセル: 読めるのは 1〜%3 ピクセル、1〜%4 チャンネルです</translation>
    </message>
</context>
<context>
    <name>aMCAMap</name>
    <message>
        <source>Cannot open the MCA map file [%1]: %2</source>
        <translation>MCA マップファイル [%1] を開けません: %2</translation>
    </message>
    <message>
        <source>The header of the MCA map file [%1] does not fit its %2 bytes: it is not written</source>
        <translation>MCA マップファイル [%1] のヘッダーが %2 バイトに収まらないため書き込みません</translation>
    </message>
    <message>
        <source>The header of the MCA map file [%1] is written without its spectrum rows: they do not fit its %2 bytes</source>
        <translation>MCA マップファイル [%1] のヘッダーはスペクトル行が %2 バイトに収まらないため、スペクトル行なしで書き込みました</translation>
    </message>
    <message>
        <source>Cannot write the MCA map file [%1]: %2</source>
        <translation>MCA マップファイル [%1] に書き込めません: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The spectra could not be written to their backing file [%1]</source>
        <translation>スペクトルを保存先ファイル [%1] に書き込めませんでした</translation>
    </message>
</context>
<context>
    <name>SelectCh</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Select SSD channels (XAFS meas.)</source>
        <translation>SSD チャンネル選択 (XAFS 測定)</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Set Up a SSD Channel</source>
        <translation>SSD チャンネルの設定</translation>
    </message>
    <message>
        <source>HV-Off</source>
        <translation>HV オフ</translation>
    </message>
    <message>
        <source>SSD No.</source>
        <translation>SSD 番号</translation>
    </message>
    <message>
        <source>SSD Start</source>
        <translation>SSD 開始</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Clear kpd.</source>
        <translation>保持クリア</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>Disp Ext. Params.</source>
        <translation>詳細パラメータ表示</translation>
    </message>
    <message>
        <source>ReCalc On Time</source>
        <translation>その都度再計算</translation>
    </message>
    <message>
        <source>Re Calc</source>
        <translation>再計算</translation>
    </message>
    <message>
        <source>Peak. T.</source>
        <translation>ピーキング時間</translation>
    </message>
    <message>
        <source>0</source>
        <comment>initial value</comment>
        <translation>0</translation>
    </message>
    <message>
        <source>u-sec</source>
        <translation>μ秒</translation>
    </message>
    <message>
        <source>Thresh.</source>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>eV       Calib.</source>
        <translation>eV       較正</translation>
    </message>
    <message>
        <source>eV</source>
        <translation>eV</translation>
    </message>
    <message>
        <source>Dyn. Range</source>
        <translation>ダイナミックレンジ</translation>
    </message>
    <message>
        <source>eV        Gain</source>
        <translation>eV        ゲイン</translation>
    </message>
    <message>
        <source>mV/keV</source>
        <translation>mV/keV</translation>
    </message>
    <message>
        <source>ROI  Start</source>
        <translation>ROI 始点</translation>
    </message>
    <message>
        <source>      ROI end</source>
        <translation>      ROI 終点</translation>
    </message>
    <message>
        <source>[keV]</source>
        <translation>[keV]</translation>
    </message>
    <message>
        <source>At Cursor</source>
        <translation>カーソル位置</translation>
    </message>
    <message>
        <source>         In ROI</source>
        <translation>         ROI 内</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Send all of the ROI start and end to the Device. &lt;/p&gt;&lt;p&gt;When the pulse counts in the ROI windows are measured via counter, &lt;/p&gt;&lt;p&gt;it is necessary to send ROIs to Device before that.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;すべての ROI の始点と終点を装置に送ります。&lt;/p&gt;&lt;p&gt;ROI 内のパルス数をカウンタで測るときは、&lt;/p&gt;&lt;p&gt;その前に ROI を装置に送る必要があります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Send ROI</source>
        <translation>ROI 送信</translation>
    </message>
    <message>
        <source>Ex ROI</source>
        <translation>追加 ROI</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Set All</source>
        <translation>全設定</translation>
    </message>
    <message>
        <source>Auto Set All</source>
        <translation>自動で全設定</translation>
    </message>
    <message>
        <source>Auto Lock</source>
        <translation>自動ロック</translation>
    </message>
    <message>
        <source>Auto Set on New Abs. Edge</source>
        <translation>新しい吸収端で自動設定</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>[cnt]</source>
        <translation>[cnt]</translation>
    </message>
    <message>
        <source>[cps]</source>
        <translation>[cps]</translation>
    </message>
    <message>
        <source>Integration</source>
        <translation>積算</translation>
    </message>
    <message>
        <source>  Preset:</source>
        <translation>  プリセット:</translation>
    </message>
    <message>
        <source>&amp;Real</source>
        <translation>リアル(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Live</source>
        <translation>ライブ(&amp;L)</translation>
    </message>
    <message>
        <source>120</source>
        <comment>initial value</comment>
        <translation>120</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Disp. Elm.</source>
        <translation>元素表示</translation>
    </message>
    <message>
        <source>Select Elms.</source>
        <translation>元素選択</translation>
    </message>
    <message>
        <source>Save:</source>
        <translation>保存:</translation>
    </message>
    <message>
        <source>mcaTest.dat</source>
        <comment>initial value</comment>
        <translation>mcaTest.dat</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;By clicking the right mouse button, you can place pointers which suggest peak positions,&lt;/p&gt;&lt;p&gt;and the peak-fitting starts with them in the ROI.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;右クリックでピーク位置の目印を置けます。&lt;/p&gt;&lt;p&gt;ピークフィットは ROI 内のその目印から始まります。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>ReFit</source>
        <translation>再フィット</translation>
    </message>
    <message>
        <source>  Peak List: </source>
        <translation>  ピーク一覧: </translation>
    </message>
    <message>
        <source>Clr. Peaks</source>
        <translation>ピーク消去</translation>
    </message>
    <message>
        <source>Calibrate as: </source>
        <translation>較正値: </translation>
    </message>
    <message>
        <source>Typically, it should be 0.5.</source>
        <translation>通常は 0.5 です。</translation>
    </message>
    <message>
        <source>[keV] </source>
        <translation>[keV] </translation>
    </message>
    <message>
        <source>Show S&amp;moothed</source>
        <translation>平滑化表示(&amp;M)</translation>
    </message>
    <message>
        <source>Show differential curve of the MCA spectrum.</source>
        <translation>MCA スペクトルの微分曲線を表示します。</translation>
    </message>
    <message>
        <source>Show Diff.</source>
        <translation>微分表示</translation>
    </message>
    <message>
        <source>F&amp;it to raw</source>
        <translation>生データにフィット(&amp;I)</translation>
    </message>
    <message>
        <source>Find Max</source>
        <translation>最大値を探す</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Usually don&apos;t change. Default of &apos;Max Loop&apos; is 40, &apos;Damp. Fact.&apos; is 0.5, and &apos;Prec.&apos; is 1e-6.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;通常は変更しません。デフォルトは「最大ループ」40、「減衰係数」0.5、「精度」1e-6 です。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Max Loop</source>
        <translation>最大ループ</translation>
    </message>
    <message>
        <source>1000</source>
        <comment>initial value</comment>
        <translation>1000</translation>
    </message>
    <message>
        <source>Damp. Fact.</source>
        <translation>減衰係数</translation>
    </message>
    <message>
        <source>0.5</source>
        <comment>initial value</comment>
        <translation>0.5</translation>
    </message>
    <message>
        <source>RF</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>0.05</source>
        <comment>initial value</comment>
        <translation>0.05</translation>
    </message>
    <message>
        <source>RFCR</source>
        <translation>RFCR</translation>
    </message>
    <message>
        <source>1e-6</source>
        <comment>initial value</comment>
        <translation>1e-6</translation>
    </message>
    <message>
        <source>Max MCA Energy </source>
        <translation>MCA 最大エネルギー </translation>
    </message>
    <message>
        <source>keV</source>
        <translation>keV</translation>
    </message>
    <message>
        <source>SendAck</source>
        <translation>Ack 送信</translation>
    </message>
    <message>
        <source>Emu DLink Trouble</source>
        <translation>データリンク障害を模擬</translation>
    </message>
    <message>
        <source>DLink Stat</source>
        <translation>データリンク状態</translation>
    </message>
    <message>
        <source>Special function.    Convert energys recorded in MCA files from the original ones to the calculated values from pixel number.</source>
        <translation>特殊機能。    MCA ファイルに記録されたエネルギーを、元の値からピクセル番号で計算した値に変換します。</translation>
    </message>
    <message>
        <source>D.T. Param</source>
        <translation>不感時間パラメータ</translation>
    </message>
    <message>
        <source>Select DTP File</source>
        <translation>DTP ファイル選択</translation>
    </message>
    <message>
        <source>Ns&apos; = Ns / { ( 1- ICR * tp ) * ( 1-ICR * ta ) }</source>
        <translation>Ns&apos; = Ns / { ( 1- ICR * tp ) * ( 1-ICR * ta ) }</translation>
    </message>
    <message>
        <source>&amp;Cr Type 1</source>
        <translation>補正タイプ 1(&amp;C)</translation>
    </message>
    <message>
        <source>Ns&apos; = Ns * ( 1 + ICR * ta ) / ( 1 - ICR * tp )</source>
        <translation>Ns&apos; = Ns * ( 1 + ICR * ta ) / ( 1 - ICR * tp )</translation>
    </message>
    <message>
        <source>Cr &amp;Type 2</source>
        <translation>補正タイプ 2(&amp;T)</translation>
    </message>
    <message>
        <source>Ns&apos; = Ns / { 1 - ICR * ( ta + tp ) }</source>
        <translation>Ns&apos; = Ns / { 1 - ICR * ( ta + tp ) }</translation>
    </message>
    <message>
        <source>Cr Type &amp;3</source>
        <translation>補正タイプ 3(&amp;3)</translation>
    </message>
    <message>
        <source>Cr Type4</source>
        <translation>補正タイプ 4</translation>
    </message>
    <message>
        <source>Convert Energys recorded in MCA files</source>
        <translation>MCA ファイルに記録されたエネルギーを変換</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>ファイル選択</translation>
    </message>
    <message>
        <source>Max ROI Width [keV]</source>
        <translation>最大 ROI 幅 [keV]</translation>
    </message>
    <message>
        <source>Select a SSD channel (MCA spectrum)</source>
        <translation>SSD チャンネル選択 (MCA スペクトル)</translation>
    </message>
    <message>
        <source>Select SSD channels (XAFS meas.)</source>
        <translation>SSD チャンネル選択 (XAFS 測定)</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>HV-On</source>
        <translation>HV オン</translation>
    </message>
    <message>
        <source>Trans.</source>
        <translation>切替中</translation>
    </message>
    <message>
        <source>DisConnected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>応答なし</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Don&apos;t over write</source>
        <translation>上書きしない</translation>
    </message>
    <message>
        <source>OK Over write</source>
        <translation>上書きする</translation>
    </message>
    <message>
        <source>Over Write ?</source>
        <translation>上書きしますか?</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;Over Write on Finish Meas.?&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;測定終了時に上書きしますか?&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>SSD is disabled</source>
        <translation>SSD が使えません</translation>
    </message>
    <message>
        <source>The Sensor [%1] is used by the process %2!</source>
        <translation>センサー [%1] はプロセス %2 が使用中です!</translation>
    </message>
    <message>
        <source>File [%1] Over Write ?</source>
        <translation>ファイル [%1] を上書きしますか?</translation>
    </message>
    <message>
        <source>Save file name is not selected</source>
        <translation>保存するファイル名が選ばれていません</translation>
    </message>
    <message>
        <source>Cannot read the MCA file [%1] to convert it</source>
        <translation>変換する MCA ファイル [%1] を読めません</translation>
    </message>
    <message>
        <source>Cannot write the converted MCA file [%1]</source>
        <translation>変換した MCA ファイル [%1] を書き込めません</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>%1: the MCA monitor is stopped.</source>
        <translation>%1: MCA モニターを停止しました。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>%1: the I0 recording is stopped.</source>
        <translation>%1: I0 の記録を停止しました。</translation>
    </message>
    <message>
        <source>Recording I0!</source>
        <translation>I0 を記録中!</translation>
    </message>
    <message>
        <source>Measured I0 : %1</source>
        <translation>測定した I0 : %1</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>%1 : No Fluo. lines of target element is in ROI of CHs : %2</source>
        <translation>%1 : 対象元素の蛍光線が ROI にないチャンネル : %2</translation>
    </message>
    <message>
        <source>%1 : ROI is too wide for CHs : %2</source>
        <translation>%1 : ROI が広すぎるチャンネル : %2</translation>
    </message>
    <message>
        <source>%1: %2 [keV] (%3 pix), Height %4 Width %5[keV](%6 pix), Area %7</source>
        <translation>%1: %2 [keV] (%3 pix), 高さ %4 幅 %5[keV](%6 pix), 面積 %7</translation>
    </message>
    <message>
        <source>Can&apos;t open Dead-Time-File : [%1]</source>
        <translation>不感時間ファイル [%1] を開けません</translation>
    </message>
    <message>
        <source>Cannot open [%1]</source>
        <translation>[%1] を開けません</translation>
    </message>
    <message>
        <source>Cannot read the ROI file [%1]</source>
        <translation>ROI ファイル [%1] を読めません</translation>
    </message>
    <message>
        <source>Cannot write the ROI file [%1]</source>
        <translation>ROI ファイル [%1] を書き込めません</translation>
    </message>
    <message>
        <source>Error cannot open [%1].</source>
        <translation>エラー: [%1] を開けません。</translation>
    </message>
    <message>
        <source>ROI Range Check</source>
        <translation>ROI 範囲の確認</translation>
    </message>
    <message>
        <source>ROI Range is OK?</source>
        <translation>ROI 範囲でよいですか?</translation>
    </message>
    <message>
        <source>The gain [%1] of channel [%2] in [%3] is not used.</source>
        <translation>[%3] のチャンネル [%2] のゲイン [%1] は使いません。</translation>
    </message>
    <message>
        <source>The gain must be a number above 0.</source>
        <translation>ゲインは 0 より大きい数にしてください。</translation>
    </message>
    <message>
        <source>The gain of the channel is not known: it cannot be calibrated.</source>
        <translation>このチャンネルのゲインが分からないため、校正できません。</translation>
    </message>
    <message>
        <source>The lower limit [%1] of channel [%2] in [%3] is not used.</source>
        <translation>[%3] のチャンネル [%2] の下限 [%1] は使いません。</translation>
    </message>
    <message>
        <source>UnLock</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>The dead-time file [%1] has parameters for %2 of the %3 channels: the others are not corrected.</source>
        <translation>不感時間ファイル [%1] には %3 チャンネル中 %2 チャンネル分のパラメータしかありません: 残りは補正しません。</translation>
    </message>
    <message>
        <source>The dead time of %1 channel %2 cannot be corrected at the input rate %3: the counts are left uncorrected.</source>
        <translation>%1 のチャンネル %2 の不感時間は入力計数率 %3 では補正できません: 計数は補正しないままにします。</translation>
    </message>
</context>
<context>
    <name>S2DB</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>zmax</source>
        <translation>Z 最大</translation>
    </message>
    <message>
        <source>zmin</source>
        <translation>Z 最小</translation>
    </message>
    <message>
        <source>C Bar Type</source>
        <translation>カラーバー種類</translation>
    </message>
    <message>
        <source>Invert &amp;C Bar</source>
        <translation>カラーバー反転(&amp;C)</translation>
    </message>
    <message>
        <source>A&amp;uto Scale</source>
        <translation>自動スケール(&amp;U)</translation>
    </message>
    <message>
        <source>Pop/Doc</source>
        <translation>ポップ/ドック</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>For SSD</source>
        <translation>SSD 用</translation>
    </message>
    <message>
        <source>Load MCAs</source>
        <translation>MCA 読込</translation>
    </message>
    <message>
        <source>Load A Map</source>
        <translation>マップ読込</translation>
    </message>
    <message>
        <source>Save 2D data</source>
        <translation>2次元データ保存</translation>
    </message>
    <message>
        <source> Exec E&amp;nergy Correction</source>
        <translation> エネルギー補正を実行(&amp;N)</translation>
    </message>
    <message>
        <source>Graph File</source>
        <translation>グラフファイル</translation>
    </message>
    <message>
        <source>Cannot read the MCA file [%1]</source>
        <translation>MCA ファイル [%1] を読めません</translation>
    </message>
    <message>
        <source>The MCA file [%1] names no point of the %2 x %3 map: it is skipped.</source>
        <translation>MCA ファイル [%1] の名前は %2 x %3 のマップのどの点にも当たりません: 読み飛ばします。</translation>
    </message>
    <message>
        <source>Reading MCA File : [%1]</source>
        <translation>MCA ファイル読込中 : [%1]</translation>
    </message>
    <message>
        <source>Can not save MCA spectra for 2D scan.</source>
        <translation>2次元スキャンの MCA スペクトルを保存できません。</translation>
    </message>
    <message>
        <source>No file name was selected</source>
        <translation>ファイル名が選ばれていません</translation>
    </message>
    <message>
        <source>Cannot make the folder [%1]</source>
        <translation>フォルダ [%1] を作れません</translation>
    </message>
    <message>
        <source>Wriging MCA File : [%1]</source>
        <translation>MCA ファイル書込中 : [%1]</translation>
    </message>
</context>
<context>
    <name>S2DView</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Press a shift-key to move mouse cursor without changing observed MCA spectra.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;シフトキーを押しながら動かすと、表示中の MCA スペクトルを変えずにマウスカーソルを動かせます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Int. MCA</source>
        <translation>積算 MCA</translation>
    </message>
    <message>
        <source>Inv. Y</source>
        <translation>Y 反転</translation>
    </message>
    <message>
        <source>Inv. X</source>
        <translation>X 反転</translation>
    </message>
    <message>
        <source>Meas. Point : </source>
        <translation>測定点 : </translation>
    </message>
    <message>
        <source>Intensity : </source>
        <translation>強度 : </translation>
    </message>
    <message>
        <source>Focus Point : </source>
        <translation>注目点 : </translation>
    </message>
    <message>
        <source>Meas. Val. : </source>
        <translation>測定値 : </translation>
    </message>
    <message>
        <source>Max Val. : </source>
        <translation>最大値 : </translation>
    </message>
    <message>
        <source>Min Val. : </source>
        <translation>最小値 : </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ROI cannot be change while XAFS or S2D measurements</source>
        <translation>XAFS または2次元スキャンの測定中は ROI を変更できません</translation>
    </message>
    <message>
        <source>Cannot write the map file [%1]</source>
        <translation>マップファイル [%1] に書き込めません</translation>
    </message>
    <message>
        <source>2D Scan map</source>
        <translation>2次元スキャンマップ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No motor of the type PM: the 2D scan cannot be used.</source>
        <translation>PM 型のモータがないため、2次元スキャンは使えません。</translation>
    </message>
    <message>
        <source>S2D data is not valid</source>
        <translation>2次元データが有効ではありません</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The scan speed %1 was limited to %2</source>
        <translation>スキャン速度 %1 を %2 に制限しました</translation>
    </message>
    <message>
        <source>2D Scan cannot Start : (%1) is disabled</source>
        <translation>2D スキャンを開始できません : (%1) は使用できません</translation>
    </message>
    <message>
        <source>Meas Time is 0 or less.</source>
        <translation>測定時間が 0 以下です。</translation>
    </message>
    <message>
        <source>2D Scan Range Error.</source>
        <translation>2D スキャンの範囲が不正です。</translation>
    </message>
    <message>
        <source>2D Scan Points Error.</source>
        <translation>2D スキャンの点数が不正です。</translation>
    </message>
    <message>
        <source>The same motor was selected for different axis.</source>
        <translation>異なる軸に同じモーターが選ばれています。</translation>
    </message>
    <message>
        <source>2D Scan cannot Start : Detectors [%1(%2)] and [%3(%4)] are the same.</source>
        <translation>2D スキャンを開始できません : 検出器 [%1(%2)] と [%3(%4)] が同じです。</translation>
    </message>
    <message>
        <source>Continuous scan is not available now.</source>
        <translation>現在、連続スキャンは使用できません。</translation>
    </message>
    <message>
        <source>Data file name is empty.</source>
        <translation>データファイル名が空です。</translation>
    </message>
    <message>
        <source>Continuous 2D scans are not available in this version.</source>
        <translation>このバージョンでは連続 2D スキャンは使用できません。</translation>
    </message>
    <message>
        <source>The spectra map file [%1] cannot be opened.</source>
        <translation>スペクトルマップファイル [%1] を開けません。</translation>
    </message>
    <message>
        <source>2D Scan Detector %1 : [%2] [%3]</source>
        <translation>2D スキャン検出器 %1 : [%2] [%3]</translation>
    </message>
    <message>
        <source>2D Scan Axis : %1 %2 (%3)</source>
        <translation>2D スキャン軸 : %1 %2 (%3)</translation>
    </message>
    <message>
        <source>2D Scan Axis : %1 %2</source>
        <translation>2D スキャン軸 : %1 %2</translation>
    </message>
    <message>
        <source>Files [%1] and [%2] Over Write ?</source>
        <translation>ファイル [%1] と [%2] を上書きしますか?</translation>
    </message>
    <message>
        <source>2D Scan Finished.</source>
        <translation>2D スキャンが終了しました。</translation>
    </message>
    <message>
        <source>%1: the 2D scan ends without it.</source>
        <translation>%1: 2D スキャンはこれを待たずに終了します。</translation>
    </message>
    <message>
        <source>Left busy at the end of the 2D scan: %1</source>
        <translation>2D スキャン終了時にビジーのまま残ったもの: %1</translation>
    </message>
    <message>
        <source>%1: the 2D scan is paused.</source>
        <translation>%1: 2D スキャンを一時停止しました。</translation>
    </message>
    <message>
        <source>2D scan paused</source>
        <translation>2D スキャン一時停止</translation>
    </message>
    <message>
        <source>2D Scan: the cell is measured again.</source>
        <translation>2D スキャン: このセルを測定し直します。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>2D Scan: %1 readings were skipped, the one before them not being complete: a longer dwell time, or a higher lower limit of the dwell time per point (S2DLowerLDT), avoids it.</source>
        <translation>2D スキャン: 前の読み取りが終わっていなかったため %1 回の読み取りを飛ばしました。測定時間を長くするか、1 点あたりの測定時間の下限 (S2DLowerLDT) を上げると避けられます。</translation>
    </message>
    <message>
        <source>2D Scan: a reading was skipped: the one before is not complete.</source>
        <translation>2D スキャン: 前の読み取りが終わっていないため、読み取りを 1 回飛ばしました。</translation>
    </message>
    <message>
        <source>Can not save MCA spectra while scanning.</source>
        <translation>スキャン中は MCA スペクトルを保存できません。</translation>
    </message>
    <message>
        <source>The stage cannot be moved while a 2D scan runs.</source>
        <translation>2D スキャン中はステージを動かせません。</translation>
    </message>
    <message>
        <source>Move the stage ?</source>
        <translation>ステージを動かしますか ?</translation>
    </message>
    <message>
        <source>Move the stage at its highest speed?
%1</source>
        <translation>ステージを最高速度で動かしますか ?
%1</translation>
    </message>
    <message>
        <source>2D Move: %1 did not stop in its time; the stage is no longer held.</source>
        <translation>2D 移動: %1 が予定の時間内に止まりませんでした。ステージの確保を解除します。</translation>
    </message>
    <message>
        <source>A step of 0 gives no positions: the automatic-measurement line was not changed.</source>
        <translation>ステップが 0 では位置を作れません: 自動測定の設定行は変更していません。</translation>
    </message>
    <message>
        <source>The grid gives more than %1 positions: the automatic-measurement line was not changed.</source>
        <translation>格子の位置が %1 を超えます: 自動測定の設定行は変更していません。</translation>
    </message>
    <message>
        <source>2D Scan: the line is measured again.</source>
        <translation>2D スキャン: このラインを測定し直します。</translation>
    </message>
</context>
<context>
    <name>AUnitSFluo</name>
    <message>
        <source>%1: the channel count [%2] is refused (1 to %3 channels); the count %4 is kept</source>
        <translation>%1: チャンネル数 [%2] は受け付けません（1 〜 %3 チャンネル）。チャンネル数 %4 のままです</translation>
    </message>
    <message>
        <source>%1: the MCA length [%2] is refused (1 to %3 pixels); the length %4 is kept</source>
        <translation>%1: MCA 長 [%2] は受け付けません（1 〜 %3 ピクセル）。長さ %4 のままです</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cannot open the MCA calibration table [%1] (%2): 0.01 keV per pixel is used.</source>
        <translation>MCA 校正表 [%1] を開けません (%2): 1 ピクセル 0.01 keV を使います。</translation>
    </message>
    <message>
        <source>The MCA calibration table [%1] has no row for %2 channels: 0.01 keV per pixel is used.</source>
        <translation>MCA 校正表 [%1] には %2 チャンネルの行がありません: 1 ピクセル 0.01 keV を使います。</translation>
    </message>
    <message>
        <source>Cannot write the map file [%1]: %2</source>
        <translation>マップファイル [%1] に書き込めません: %2</translation>
    </message>
    <message>
        <source>The grid holds no whole cell: the automatic-measurement line was not changed.</source>
        <translation>範囲に完全なセルがありません: 自動測定の行は変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 sums the channels %2</source>
        <translation>%1 はチャンネル %2 を合計します</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>The spectra could not be written to their backing file [%1]: %2</source>
        <translation>スペクトルを保存先ファイル [%1] に書き込めません: %2</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>Cannot read the MCA file [%1] to convert it: %2</source>
        <translation>変換する MCA ファイル [%1] を読めません: %2</translation>
    </message>
    <message>
        <source>Cannot read the lower-limit table [%1]: %2</source>
        <translation>下限値の表 [%1] を読めません: %2</translation>
    </message>
    <message>
        <source>Cannot read the pre-amplifier gain table [%1]: %2</source>
        <translation>プリアンプのゲイン表 [%1] を読めません: %2</translation>
    </message>
    <message>
        <source>Can&apos;t open Dead-Time-File : [%1] (%2)</source>
        <translation>不感時間ファイル [%1] を開けません (%2)</translation>
    </message>
    <message>
        <source>Cannot read the ROI file [%1]: %2</source>
        <translation>ROI ファイル [%1] を読めません: %2</translation>
    </message>
</context>
<context>
    <name>aMCASet</name>
    <message>
        <source>its %1 pixels of %2 channels are not the map&apos;s %3 pixels of %4 channels</source>
        <translation>%1 ピクセル %2 チャンネルで、マップの %3 ピクセル %4 チャンネルと合いません</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Remote request [%1]: the 2D scan is stopped.</source>
        <translation>リモート要求 [%1]: 2D スキャンを止めました。</translation>
    </message>
    <message>
        <source>Remote request [%1]: the MCA monitor of %2 is stopped.</source>
        <translation>リモート要求 [%1]: %2 の MCA モニターを止めました。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Running now: %1.
Stop and quit the program?</source>
        <translation>実行中: %1。
止めてプログラムを終了しますか?</translation>
    </message>
    <message>
        <source>Stopped to quit: %1.</source>
        <translation>終了のため止めました: %1。</translation>
    </message>
    <message>
        <source>%1 did not end in %2 s: the program quits.</source>
        <translation>%1 が %2 秒で終わりませんでした: プログラムを終了します。</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>The spectra of %1 are saved in [%2].</source>
        <translation>%1 のスペクトルを [%2] に保存します。</translation>
    </message>
    <message>
        <source>The spectra of %1 are not saved: no new file is named or agreed to.</source>
        <translation>%1 のスペクトルは保存しません: 新しいファイル名も上書きの同意もありません。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Files [%1] Over Write ?</source>
        <translation>ファイル [%1] を上書きしますか?</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 ほか %2 件</translation>
    </message>
    <message>
        <source>The file [%1] exists: a remote start does not replace it.</source>
        <translation>ファイル [%1] は既にあります: リモートからの開始では上書きしません。</translation>
    </message>
    <message>
        <source>The files [%1] exist: a remote start does not replace them.</source>
        <translation>ファイル [%1] は既にあります: リモートからの開始では上書きしません。</translation>
    </message>
    <message>
        <source>The data file [%1] is not under the data folder [%2]: a remote start does not write there.</source>
        <translation>データファイル [%1] はデータフォルダ [%2] の下にありません: リモートからの開始ではそこに書きません。</translation>
    </message>
    <message>
        <source>The folder [%1] is not under the data folder [%2]: a remote start does not write there.</source>
        <translation>フォルダ [%1] はデータフォルダ [%2] の下にありません: リモートからの開始ではそこに書きません。</translation>
    </message>
    <message>
        <source>MCA files in the folder [%1] Over Write ?</source>
        <translation>フォルダ [%1] の MCA ファイルを上書きしますか?</translation>
    </message>
</context>
<context>
    <name>Stars</name>
    <message>
        <source>The message server [%1] [%2] closed the connection before accepting the log-in, perhaps still holding this node&apos;s previous one. Trying again in %3 ms (try %4 of %5).</source>
        <translation>メッセージサーバ [%1] [%2] はログインを受け付ける前に接続を閉じました。このノードの前の接続がまだ残っているのかもしれません。%3 ms 後にもう一度試みます (%5 回中 %4 回目)。</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>Full dump file</source>
        <translation>全条件ダンプファイル</translation>
    </message>
    <message>
        <source>Backup of Velmar full conditions (*.vmr)</source>
        <translation>Velmar 全条件のバックアップ (*.vmr)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Measuring-time correction file</source>
        <translation>測定時間補正ファイル</translation>
    </message>
    <message>
        <source>Data root</source>
        <translation>データルート</translation>
    </message>
    <message>
        <source>Restored data root %1 is not a directory: the data root stays %2</source>
        <translation>復元するデータルート %1 はディレクトリではありません: データルートは %2 のままです</translation>
    </message>
    <message>
        <source>Full dump file restored: %1</source>
        <translation>全条件ダンプファイルを復元しました: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The limit [%1] is not a finite number.</source>
        <translation>制限値 [%1] は有限の数値ではありません。</translation>
    </message>
    <message>
        <source>The minimum %1 is above the maximum %2 of range-out row %3.</source>
        <translation>最小値 %1 が範囲外チェック行 %3 の最大値 %2 を超えています。</translation>
    </message>
    <message>
        <source>The maximum %1 is below the minimum %2 of range-out row %3.</source>
        <translation>最大値 %1 が範囲外チェック行 %3 の最小値 %2 を下回っています。</translation>
    </message>
    <message>
        <source>Remote request [%1] from [%2]: the range-out check is turned on.</source>
        <translation>リモート要求 [%1]（[%2] から）: 範囲外チェックをオンにしました。</translation>
    </message>
    <message>
        <source>Remote request [%1] from [%2]: the range-out check is turned off.</source>
        <translation>リモート要求 [%1]（[%2] から）: 範囲外チェックをオフにしました。</translation>
    </message>
    <message>
        <source>Remote request [%1] from [%2]: range-out rows %3 changed.</source>
        <translation>リモート要求 [%1]（[%2] から）: 範囲外チェックの行 %3 を変更しました。</translation>
    </message>
    <message>
        <source>The action %1 is outside %2 to %3 of range-out row %4.</source>
        <translation>動作 %1 は範囲外チェック行 %4 の範囲 %2 ～ %3 の外です。</translation>
    </message>
</context>
<context>
    <name>OutGen</name>
    <message>
        <source>[%1] exists. Replace it?</source>
        <translation>[%1] はすでにあります。置き換えますか?</translation>
    </message>
</context>
<context>
    <name>SetUpSFluo</name>
    <message>
        <source>No preset (neither Real nor Live): the run goes on until Stop.</source>
        <translation>プリセットなし (Real も Live も選ばれていません): Stop まで測定を続けます。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Continuous scan is not available now: the detector %1 [%2] (type %3) cannot be read during a continuous scan on this beamline. Choose the step mode or another detector.</source>
        <translation>連続スキャンは今は使えません: 検出器 %1 [%2] (タイプ %3) はこのビームラインでは連続スキャン中に読み出せません。ステップモードか別の検出器を選んでください。</translation>
    </message>
</context>
<context>
    <name>Data</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>  Type : </source>
        <translation>  種類 : </translation>
    </message>
    <message>
        <source>Can not open the file %1.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <source>The file %1 is empty.</source>
        <translation>ファイル %1 は空です。</translation>
    </message>
    <message>
        <source>The file %1 is not avaliable to show.</source>
        <translation>ファイル %1 は表示できません。</translation>
    </message>
    <message>
        <source>The map could not be saved to %1: %2</source>
        <translation>マップを %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>%1 is an XAFS data file: this page does not draw XAFS data, only scan, monitor, MCA and 2D-scan files. The spectrum is drawn on the graph tab of its measurement.</source>
        <translation>%1 は XAFS データファイルです: このページは XAFS データを描かず、スキャン、モニタ、MCA、2D スキャンのファイルだけを描きます。スペクトルはその測定のグラフタブに描かれます。</translation>
    </message>
    <message>
        <source>The MCA data of %1 are not drawn: they cannot be read, or their spectra are not as long as the detector's (%2 points).</source>
        <translation>%1 の MCA データは描けません: 読めないか、スペクトルの長さが検出器のもの (%2 点) と違います。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>%1 (type %2)</source>
        <translation>%1 (タイプ %2)</translation>
    </message>
    <message>
        <source>Alarm on: %1 (level %2)</source>
        <translation>アラーム発生: %1 (レベル %2)</translation>
    </message>
    <message>
        <source>Alarm off: %1 (level %2)</source>
        <translation>アラーム解除: %1 (レベル %2)</translation>
    </message>
    <message>
        <source>The output file [%1] for dead-time-correction already exists.</source>
        <translation>不感時間補正の出力ファイル [%1] は既に存在します。</translation>
    </message>
    <message>
        <source>Can't open input file [%1] for dead-time-correction.</source>
        <translation>不感時間補正の入力ファイル [%1] を開けません。</translation>
    </message>
    <message>
        <source>Can't open output file [%1] for dead-time-correction.</source>
        <translation>不感時間補正の出力ファイル [%1] を開けません。</translation>
    </message>
    <message>
        <source>no detector panel</source>
        <translation>検出器パネルなし</translation>
    </message>
    <message>
        <source>Dead-time correction of [%1] into [%2] by %3: no correction was done for %4 of %5 count values.</source>
        <translation>[%1] を %3 で [%2] へ不感時間補正: %5 個のカウント値のうち %4 個は補正されませんでした。</translation>
    </message>
    <message>
        <source>Dead-time correction of [%1] into [%2] by %3: %4 count values corrected.</source>
        <translation>[%1] を %3 で [%2] へ不感時間補正: %4 個のカウント値を補正しました。</translation>
    </message>
    <message>
        <source>The attenuator cannot move now: %1 is used by %2.</source>
        <translation>アッテネータは今は動かせません: %1 は %2 が使用中です。</translation>
    </message>
    <message>
        <source>%1: the attenuator move is ended.</source>
        <translation>%1: アッテネータの移動を終了しました。</translation>
    </message>
</context>
<context>
    <name>Alarms</name>
    <message>
        <source>Alarm!</source>
        <translation>アラーム!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Some Sequence is running</source>
        <translation>他のシーケンスが実行中です</translation>
    </message>
    <message>
        <source>A sequence script cannot start while %1 runs.</source>
        <translation>%1 の実行中はシーケンススクリプトを開始できません。</translation>
    </message>
    <message>
        <source>Auto Calib.</source>
        <translation>自動校正</translation>
    </message>
    <message>
        <source>The sequence script [%1] is not run: %2.</source>
        <translation>シーケンススクリプト [%1] は実行されません: %2。</translation>
    </message>
    <message>
        <source>The built-in dead-time calibration needs %1.</source>
        <translation>内蔵の不感時間校正には %1 が必要です。</translation>
    </message>
    <message>
        <source>The built-in dead-time calibration is not offered: it needs %1.</source>
        <translation>内蔵の不感時間校正は使えません: %1 が必要です。</translation>
    </message>
    <message>
        <source>the special changer A001</source>
        <translation>特殊チェンジャー A001</translation>
    </message>
    <message>
        <source>the position %1 of A001</source>
        <translation>A001 の位置 %1</translation>
    </message>
    <message>
        <source>the sensor %1</source>
        <translation>センサー %1</translation>
    </message>
    <message>
        <source>the fluorescence detector S021</source>
        <translation>蛍光検出器 S021</translation>
    </message>
    <message>
        <source>&lt;h1&gt;&lt;center&gt;A statement failed&lt;/center&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;&lt;center&gt;文の実行に失敗しました&lt;/center&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>The statement [%1]: %2</source>
        <translation>文 [%1]: %2</translation>
    </message>
    <message>
        <source>the file [%1] is not written: %2</source>
        <translation>ファイル [%1] は書き込まれていません: %2</translation>
    </message>
    <message>
        <source>%1 is not a fluorescence detector</source>
        <translation>%1 は蛍光検出器ではありません</translation>
    </message>
    <message>
        <source>%1 has measured no spectrum in this script</source>
        <translation>%1 はこのスクリプトでスペクトルを測定していません</translation>
    </message>
    <message>
        <source>Sequence script [%1] started.</source>
        <translation>シーケンススクリプト [%1] を開始しました。</translation>
    </message>
    <message>
        <source>Left busy at the end of the sequence script: %1</source>
        <translation>シーケンススクリプト終了時にビジーのまま残ったユニット: %1</translation>
    </message>
    <message>
        <source>The sequence script ended.</source>
        <translation>シーケンススクリプトが終了しました。</translation>
    </message>
    <message>
        <source>%1: the sequence script is paused.</source>
        <translation>%1: シーケンススクリプトを一時停止しました。</translation>
    </message>
    <message>
        <source>Sequence script paused</source>
        <translation>シーケンススクリプト一時停止</translation>
    </message>
    <message>
        <source>%1 is not back yet: the sequence script stays paused.</source>
        <translation>%1 はまだ復帰していません: シーケンススクリプトは一時停止のままです。</translation>
    </message>
    <message>
        <source>The statement is run again.</source>
        <translation>その文をもう一度実行します。</translation>
    </message>
    <message>
        <source>The changer %1 has no motor [%2] to move.</source>
        <translation>チェンジャー %1 には動かすモーター [%2] がありません。</translation>
    </message>
    <message>
        <source>The sensor %1 is not measured: a script measures at most %2 sensors.</source>
        <translation>センサー %1 は測定しません: スクリプトで測定できるセンサーは最大 %2 個です。</translation>
    </message>
    <message>
        <source>The script's file [%1] is refused: only a name inside the working directory is taken.</source>
        <translation>スクリプトのファイル [%1] は拒否されました: 作業ディレクトリ内の名前のみ使用できます。</translation>
    </message>
    <message>
        <source>Sequence script</source>
        <translation>シーケンススクリプト</translation>
    </message>
    <message>
        <source>The file [%1] is kept: the sequence script is stopped.</source>
        <translation>ファイル [%1] はそのまま残しました: シーケンススクリプトを停止しました。</translation>
    </message>
    <message>
        <source>The file [%1] exists. Replace it?</source>
        <translation>ファイル [%1] は既に存在します。置き換えますか?</translation>
    </message>
</context>
<context>
    <name>ShowRecord</name>
    <message>
        <source>Show Record</source>
        <translation>記録項目</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>ドライバ</translation>
    </message>
    <message>
        <source>Ch</source>
        <translation>Ch</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Clr</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>ShowRecords</name>
    <message>
        <source>Show Status of Records</source>
        <translation>記録項目の状態</translation>
    </message>
    <message>
        <source>Additional Info To Be Recorded in info file on XAFS Meas.</source>
        <translation>XAFS 測定時に info ファイルへ記録する追加情報</translation>
    </message>
    <message>
        <source>Nmae</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>ドライバ</translation>
    </message>
    <message>
        <source>Ch</source>
        <translation>Ch</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>応答</translation>
    </message>
    <message>
        <source>Timeout[sec]</source>
        <translation>タイムアウト[秒]</translation>
    </message>
</context>
<context>
    <name>CEYModes</name>
    <message>
        <source>HV on</source>
        <translation>HV印加</translation>
    </message>
    <message>
        <source>HV is turning on.</source>
        <translation>転換電子収量測定チャンバに高圧を印加します。</translation>
    </message>
    <message>
        <source>Do you want to turn on HV?</source>
        <translation>高圧を印加して良いですか ?</translation>
    </message>
    <message>
        <source>Do you want to turn on HV? (in %1 sec)</source>
        <translation>高圧を印加して良いですか ? (%1秒後に印加します)</translation>
    </message>
    <message>
        <source>Don't HV on</source>
        <translation>HV印加しない</translation>
    </message>
    <message>
        <source>Ok/Hv on</source>
        <translation>Ok/HV印加</translation>
    </message>
    <message>
        <source>He Flow Start</source>
        <translation>Heスタート</translation>
    </message>
    <message>
        <source>He Flow is starting.</source>
        <translation>転換電子収量測定チャンバにHeを流します。</translation>
    </message>
    <message>
        <source>Do you want to start He flow?</source>
        <translation>Heを流しますか ?</translation>
    </message>
    <message>
        <source>Do you want to start He flow? (in %1 sec)</source>
        <translation>Heを流しますか ? (%1秒後に流します)</translation>
    </message>
    <message>
        <source>Don't start He</source>
        <translation>流さない</translation>
    </message>
    <message>
        <source>Ok/Start He</source>
        <translation>Ok/流す</translation>
    </message>
    <message>
        <source>HV off</source>
        <translation>HV停止</translation>
    </message>
    <message>
        <source>HV is turning off.</source>
        <translation>転換電子収量測定チャンバの高圧を切ります。</translation>
    </message>
    <message>
        <source>Do you want to turn off HV?</source>
        <translation>高圧を切って良いですか ?</translation>
    </message>
    <message>
        <source>Do you want to turn off HV? (in %1 sec)</source>
        <translation>高圧を切って良いですか ? (%1 秒後に切ります)</translation>
    </message>
    <message>
        <source>Don't HV off</source>
        <translation>HV停止しない</translation>
    </message>
    <message>
        <source>Ok/Hv off</source>
        <translation>Ok/HV停止</translation>
    </message>
    <message>
        <source>He Flow Stop</source>
        <translation>He停止</translation>
    </message>
    <message>
        <source>He Flow is stopping.</source>
        <translation>転換電子収量測定チャンバのHeを止めます。</translation>
    </message>
    <message>
        <source>Do you want to stop He flow?</source>
        <translation>Heを停止しますか ?</translation>
    </message>
    <message>
        <source>Do you want to stop He flow? (in %1 sec)</source>
        <translation>Heを停止しますか ? (%1秒後に停止します)</translation>
    </message>
    <message>
        <source>Don't stop He</source>
        <translation>Heを停止しない</translation>
    </message>
    <message>
        <source>Ok/Stop He</source>
        <translation>Ok/He停止</translation>
    </message>
    <message>
        <source>Waiting for HV changing</source>
        <translation>HV 変化待</translation>
    </message>
    <message>
        <source>Waiting for HV changing.</source>
        <translation>HV の変化待ちです。</translation>
    </message>
    <message>
        <source>Waiting for He flow changing</source>
        <translation>He 変化待</translation>
    </message>
    <message>
        <source>Waiting for He flow changing.</source>
        <translation>He の変化待ちです。</translation>
    </message>
    <message>
        <source>Do you want to stop waiting?</source>
        <translation>変化待ちを終了しますか ?</translation>
    </message>
    <message>
        <source>Do you want to stop waiting? (in %1 sec)</source>
        <translation>変化待を終了しますか ? (%1秒後に終了します)</translation>
    </message>
    <message>
        <source>Ok/Stop Now</source>
        <translation>Ok/置換待ち終了</translation>
    </message>
    <message>
        <source>its node %1 is not there</source>
        <translation>ノード %1 がありません</translation>
    </message>
    <message>
        <source>the message server is not connected</source>
        <translation>メッセージサーバーに接続していません</translation>
    </message>
    <message>
        <source>its node %1 left</source>
        <translation>ノード %1 が切断されました</translation>
    </message>
    <message>
        <source>the connection to the message server was closed</source>
        <translation>メッセージサーバーとの接続が閉じられました</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Changer %1: the axis of unit %2 has no motor; it cannot be moved.</source>
        <translation>チェンジャー %1: ユニット %2 の軸にモーターがありません。動かせません。</translation>
    </message>
    <message>
        <source>Please choose "Use Measured"</source>
        <translation>「計測済の値を使用」を選んでください</translation>
    </message>
    <message>
        <source>The changer is still going back from the last series.</source>
        <translation>チェンジャーは前回の自動測定の位置へまだ戻っています。</translation>
    </message>
    <message>
        <source>Automatic measurement: %1 items on %2.</source>
        <translation>自動測定: %2 で %1 項目。</translation>
    </message>
    <message>
        <source>The measurement of item %1 did not start: the automatic measurement is stopped.</source>
        <translation>項目 %1 の測定が開始されませんでした: 自動測定を停止します。</translation>
    </message>
    <message>
        <source>Meas: the changer moves to item %1 again; the item is measured whole.</source>
        <translation>測定: チェンジャーを項目 %1 へ再び移動し、その項目を最初から測定します。</translation>
    </message>
    <message>
        <source>Left busy at the end of the automatic measurement: %1</source>
        <translation>自動測定の終了時に応答待ちのまま残ったユニット: %1</translation>
    </message>
    <message>
        <source>%1: the automatic measurement is stopped at item %2 of %3.</source>
        <translation>%1: 自動測定を項目 %2/%3 で停止しました。</translation>
    </message>
    <message>
        <source>The automatic measurement is stopped at item %1 of %2.</source>
        <translation>自動測定を項目 %1/%2 で停止しました。</translation>
    </message>
    <message>
        <source>The automatic measurement on %1 has finished: %2 items.</source>
        <translation>%1 での自動測定が終了しました: %2 項目。</translation>
    </message>
    <message>
        <source>%1: the changer did not get back to its place before the automatic measurement.</source>
        <translation>%1: チェンジャーは自動測定前の位置に戻れませんでした。</translation>
    </message>
    <message>
        <source>%1 is running: the changer does not move.</source>
        <translation>%1 が実行中です: チェンジャーは動きません。</translation>
    </message>
    <message>
        <source>The fine offset [%1] is not a number: the changer does not move.</source>
        <translation>微調整オフセット [%1] が数値ではありません: チェンジャーは動きません。</translation>
    </message>
    <message>
        <source>%1: the changer move ends.</source>
        <translation>%1: チェンジャーの移動を終了します。</translation>
    </message>
    <message>
        <source>The recorded position [%1] names no motor: it is skipped.</source>
        <translation>記録位置 [%1] はモーターを指していません: 飛ばします。</translation>
    </message>
    <message>
        <source>Remote request [%1]: the automatic measurement is stopped.</source>
        <translation>リモート要求 [%1]: 自動測定を停止しました。</translation>
    </message>
    <message>
        <source>%1: the change of the electron-yield control is not made.</source>
        <translation>%1: 転換電子収量の制御の切り替えは行われませんでした。</translation>
    </message>
</context>
<context>
    <name>MixedGas</name>
    <message>
        <source>%1: the connection to the message server was lost (%2) during "%3": the purge is ended.</source>
        <translation>%1: "%3" の間にメッセージサーバーとの接続が失われました (%2): パージを終了します。</translation>
    </message>
    <message>
        <source>%1: nothing was sent: the ratios and the total flow must give flows of 0 or more.</source>
        <translation>%1: 送信しませんでした: 比率と合計流量は 0 以上の流量になる値にしてください。</translation>
    </message>
    <message>
        <source>%1: nothing was sent: the purge time must be a number from 0 to %2 min.</source>
        <translation>%1: 送信しませんでした: パージ時間は 0 から %2 分の数値にしてください。</translation>
    </message>
    <message>
        <source>%1: the gas controller %2 answered "%3" to "%4": the purge is ended.</source>
        <translation>%1: ガス流量制御器 %2 が "%4" に "%3" と応答しました: パージを終了します。</translation>
    </message>
    <message>
        <source>%1: the gas controller %2 left during "%3": the purge is ended.</source>
        <translation>%1: "%3" の間にガス流量制御器 %2 が切断されました: パージを終了します。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Can not open the file [%1] to write the full condition of Velmar</source>
        <translation>Velmar の状態保存のためにファイル[%1]を開けませんでした。</translation>
    </message>
    <message>
        <source>Can not open the file [%1] to read the full condition of Velmar</source>
        <translation>Velmar の状態復元のためにファイル[%1]を開けませんでした。</translation>
    </message>
    <message>
        <source>The full condition is not restored while %1 runs.</source>
        <translation>%1 の実行中は全条件を復元しません。</translation>
    </message>
    <message>
        <source>Restoring the full condition from [%1]</source>
        <translation>全条件をファイル[%1]から復元します。</translation>
    </message>
    <message>
        <source>Restored path: %1</source>
        <translation>復元したパス: %1</translation>
    </message>
    <message>
        <source>There is no automatic dump [%1] to restore.</source>
        <translation>復元する自動ダンプ [%1] がありません。</translation>
    </message>
    <message>
        <source>Every axis starts on the first pulse motor of the beamline (%1): choose here the motor each axis moves.</source>
        <translation>各軸は初めビームラインの最初のパルスモータ (%1) になります。各軸で動かすモータをここで選んでください。</translation>
    </message>
</context>
<context>
    <name>MCAView</name>
    <message>
        <source>Dead Time</source>
        <translation>デッドタイム</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The item [%1] gives [%2], which is no number: the automatic measurement does not start.</source>
        <translation>項目 [%1] の [%2] は数値ではありません: 自動測定を開始しません。</translation>
    </message>
    <message>
        <source>The item [%1] names no motor: the automatic measurement does not start.</source>
        <translation>項目 [%1] はモーターを指定していません: 自動測定を開始しません。</translation>
    </message>
    <message>
        <source>The item [%1] is no holder of %2 (1 to %3): the automatic measurement does not start.</source>
        <translation>項目 [%1] は %2 のホルダー (1 〜 %3) ではありません: 自動測定を開始しません。</translation>
    </message>
    <message>
        <source>The automatic measurement line has more than 1000 items.</source>
        <translation>自動測定の指定が 1000 項目を超えています。</translation>
    </message>
</context>
<context>
    <name>MixedGas</name>
    <message>
        <source>%1: the gas controller %2 did not answer "%3": the setting and its purge are stopped.</source>
        <translation>%1: ガス流量制御器 %2 が "%3" に応答しません: 設定とパージを中止します。</translation>
    </message>
</context>
</TS>
