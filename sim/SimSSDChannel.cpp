/*
 * Simulates a multi-channel spectrum detector whose counts are worked out on demand: when a
 * command reads them or the run ends, the time gone by since the last look is counted.
 * accumulate() turns the clock into simulated seconds, and accumulateFor() adds them to the
 * expected counts, from which the whole counts are drawn. Spectra leave as binary frames over a
 * local TCP link when "GetMCAs" asks for them, while other figures go back as text in the answer.
 * The per-channel arrays share the sizes chs and len, so a change of either has to rebuild or
 * clear them.
 */
#include "SimSSDChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"
#include "SimNode.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTextStream>

#include <cmath>
#include <cstring>

namespace {

constexpr double KeVPerPixel = 0.01;
constexpr double Sigma = 0.065;    // keV, the detector's resolution
constexpr double DeadTime = 1e-6;  // seconds per event

// Share of a line that falls into one pixel: the Gaussian density at the pixel's energy times the
// pixel's width. At the line's centre it is 0.01 / (0.065 x 2.507) = 0.061, and over the whole
// peak the shares add up to about 1.
double gaussShare(double keV, double centre)
{
    const double x = (keV - centre) / Sigma;
    return std::exp(-0.5 * x * x) * KeVPerPixel / (Sigma * std::sqrt(2 * M_PI));
}

struct TableLines
{
    double ka1 = 0, kb = 0, la1 = 0, lb1 = 0;
};

// The program's own fluorescence-line table (eV): name, Z, Ka2 Ka1 Kb La2
// La1 Lb1 Lb2; 0 where an atom has no such line.
const QHash<int, TableLines> &lineTable()
{
    // Read once, on the first call. If the resource can't be opened the table stays empty and
    // lineEnergies() falls back to its formulas.
    static const QHash<int, TableLines> table = [] {
        QHash<int, TableLines> t;
        QFile f(":/sim/xray-KLIII.txt");
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return t;
        static const QRegularExpression blanks("\\s+");
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList v = in.readLine().simplified().split(blanks);
            if (v.size() < 8)
                continue;
            bool ok = false;
            const int z = v[1].toInt(&ok);
            if (!ok)
                continue;
            // Columns 3, 4, 6 and 7 hold Ka1, Kb, La1 and Lb1, hence the test for 8 fields above;
            // dividing by 1000 turns eV into keV.
            t.insert(z, {v[3].toDouble() / 1000, v[4].toDouble() / 1000, v[6].toDouble() / 1000,
                         v[7].toDouble() / 1000});
        }
        return t;
    }();
    return table;
}

// The sample's two strongest lines of the edge's series at their table
// energies; Moseley's law for an atom the table lacks.
void lineEnergies(int z, int edge, double &a, double &b)
{
    // An atom missing from the table comes back as zeros, which the tests below take as no line.
    // Edge 0 means the K series, any other number the L series.
    const TableLines l = lineTable().value(z);
    if (edge == 0 && l.ka1 > 0) {
        a = l.ka1;
        b = l.kb > 0 ? l.kb : a * 1.105;
    } else if (edge != 0 && l.la1 > 0) {
        a = l.la1;
        b = l.lb1 > 0 ? l.lb1 : a * 1.14;
    } else if (edge == 0) {
        // For Z = 29: 0.010206 x 28 x 28 = 8.00 keV, with the second line at 8.00 x 1.105 = 8.84
        // keV.
        a = 0.010206 * (z - 1) * (z - 1);
        b = a * 1.105;
    } else {
        a = 0.00189 * (z - 7.4) * (z - 7.4);
        b = a * 1.14;
    }
}

QString g6(double x)
{
    return QString::number(x, 'g', 6);
}

} // namespace

SimSSDChannel::SimSSDChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    presetTimer.setSingleShot(true);
    connect(&presetTimer, &QTimer::timeout, this, &SimSSDChannel::presetReached);
    hvTimer.setSingleShot(true);
    connect(&hvTimer, &QTimer::timeout, this, [this] { hvStep(hvTarget); });
    connect(&link, &QTcpServer::newConnection, this, &SimSSDChannel::takeLink);
    // Port 0 lets the system choose a free one, which "GetDataLinkCh" then tells.
    link.listen(QHostAddress::LocalHost, 0);
    setup({});
}

SimSSDChannel::~SimSSDChannel()
{
    if (peer)
        peer->abort();
}

// Takes the channel count (1 to 64) and the spectrum length (1 to 65536) by position, as in "4
// 2048"; a missing or unfit number keeps the present one. The arrays are rebuilt either way, so
// counts, gains, limits and ROIs are lost.
void SimSSDChannel::setup(const QStringList &items)
{
    bool ok = false;
    const int n = items.value(0).toInt(&ok);
    if (ok && n > 0 && n <= 64)
        chs = n;
    const int l = items.value(1).toInt(&ok);
    if (ok && l > 0 && l <= 65536)
        len = l;
    counts = QVector<QVector<quint32>>(chs, QVector<quint32>(len, 0));
    realT = liveT = QVector<double>(chs, 0);
    events = recorded = QVector<quint64>(chs, 0);
    exact.clear();
    noiseKeyed = false;
    gains = QVector<double>(chs, 1.0);
    lowLimits = QVector<int>(chs, 0);
    rois.clear();
}

void SimSSDChannel::setLength(int n)
{
    if (n <= 0)
        return;
    len = n;
    counts = QVector<QVector<quint32>>(chs, QVector<quint32>(len, 0));
    recorded.fill(0);
    exact.clear();
    noiseKeyed = false;
}

// Refusing, the link stops listening: connections are refused, as by a
// driver whose link server is down.
void SimSSDChannel::setRefuseLink(bool f)
{
    refuse = f;
    if (f) {
        if (peer)
            peer->abort();
        if (link.isListening()) {
            // Kept before closing, since a closed server has no port; listening again on it keeps
            // valid what clients were told.
            port = link.serverPort();
            link.close();
        }
    } else if (!link.isListening()) {
        link.listen(QHostAddress::LocalHost, port);
    }
}

quint16 SimSSDChannel::linkPort() const
{
    return link.isListening() ? link.serverPort() : port;
}

void SimSSDChannel::takeLink()
{
    while (QTcpSocket *s = link.nextPendingConnection()) {
        if (refuse) {
            s->abort();
            s->deleteLater();
            continue;
        }
        if (peer)
            peer->deleteLater();
        peer = s;
        connect(s, &QTcpSocket::readyRead, this, &SimSSDChannel::linkInput);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void SimSSDChannel::linkInput()
{
    // A line that has come in part stays in the socket until the rest arrives. "NAck" repeats the
    // last frame as built, so after a short or double one the repeat is a single whole frame.
    while (peer && peer->canReadLine()) {
        const QByteArray line = peer->readLine().trimmed();
        if (line == "NAck" && !lastFrame.isEmpty())
            sendFrame(lastFrame);
    }
}

// The sample's lines, the second element's, the scattered beam and the
// dark rate, all of which the detector takes in.
double SimSSDChannel::inputMean(double t0, double dt, double *w1, double *w2) const
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    double a = dt, b = 0;
    if (m) {
        // Integrated over the interval, so a stage that moves within it counts with what passed
        // under the beam, not with where it ended.
        a = m->stage().integrate(t0, t0 + dt, [](double x, double) { return x; });
        b = m->stage().integrate(t0, t0 + dt, [](double, double y) { return y; });
    }
    if (w1)
        *w1 = a;
    if (w2)
        *w2 = b;
    if (!m)
        return dt * BeamlineModel::DarkRate;
    const double e = m->energyKeV();
    return a * m->fluorescenceRate(e) + b * m->secondRate(e) + dt * (m->scatterRate(e) + BeamlineModel::DarkRate);
}

double SimSSDChannel::deadFraction() const
{
    constexpr double h = 1e-3;
    // The rate is taken from 1 ms at the present stage time. At 1e5 events a second the fraction
    // is 0.1 / 1.1 = 0.091.
    const double icr = inputMean(stageT, h) / h;
    return icr * DeadTime / (1 + icr * DeadTime);
}

// A LIVE preset ends when the live time reaches it.
double SimSSDChannel::realLeft() const
{
    // -1 stands for no limit, which startRun() and accumulate() test with left >= 0. Channel 0
    // speaks for the rest, as accumulateFor() adds the same times to each.
    if (presetType == "NONE" || chs == 0)
        return -1;
    // With 1 s of live time to go and a dead fraction of 0.2, 1 / 0.8 = 1.25 s of real time are
    // left, as long as the rate holds.
    if (presetType == "LIVE")
        return std::max(0.0, (preset - liveT[0]) / (1 - deadFraction()));
    return std::max(0.0, preset - realT[0]);
}

void SimSSDChannel::keyNoise()
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    noise = QVector<CountNoise>(qsizetype(chs) * len);
    restNoise = QVector<CountNoise>(chs);
    if (m) {
        const QString a = address();
        for (int c = 0; c < chs; c++) {
            for (int j = 0; j < len; j++)
                noise[qsizetype(c) * len + j] = CountNoise(m->noiseKey(a, runs, (quint64(c) << 32) | quint64(j)));
            // The pixel number 0xffffffff is beyond what j can reach, so this key's number never
            // equals a pixel's.
            restNoise[c] = CountNoise(m->noiseKey(a, runs, (quint64(c) << 32) | 0xffffffffULL));
        }
    }
    noiseKeyed = true;
}

void SimSSDChannel::startRun(bool clear)
{
    if (clear) {
        for (auto &c : counts)
            c.fill(0);
        exact.clear();
        realT.fill(0);
        liveT.fill(0);
        events.fill(0);
        recorded.fill(0);
        // A new run number gives new noise keys; "Resume" skips this and carries on with the old
        // ones.
        runs++;
        noiseKeyed = false;
    }
    running = true;
    clock.start();
    BeamlineModel *bm = beamline() ? beamline()->model() : nullptr;
    stageT = runT0 = bm ? bm->stage().now() : 0;
    // Asked after stageT is set, because a live preset is estimated from the rate at that time.
    // Without a preset no timer starts and the run lasts until it is stopped.
    const double left = realLeft();
    if (left >= 0)
        presetTimer.start(realMs(int(std::lround(left * 1000))));
    setBusy(true);
}

void SimSSDChannel::stopRun()
{
    if (!running)
        return;
    // Has to come before running is cleared, as accumulate() does nothing once the run has
    // stopped.
    accumulate();
    running = false;
    presetTimer.stop();
    tellTruth();
    setBusy(false);
}

// The preset is counted in full: the run ends exactly there (a live time
// that follows a changing rate is reached in a few steps).
void SimSSDChannel::presetReached()
{
    if (!running)
        return;
    // Counts what is left of the preset itself, not what the clock says, so a timer that fires
    // early or late makes no difference to the result.
    for (int i = 0; i < 20; i++) {
        const double left = realLeft();
        if (!(left > 1e-12 * std::max(1.0, preset)))
            break;
        accumulateFor(left);
    }
    if (presetType == "LIVE")
        liveT.fill(preset);
    else
        realT.fill(preset);
    running = false;
    tellTruth();
    setBusy(false);
}

void SimSSDChannel::accumulate()
{
    if (!running || !clock.isValid())
        return;
    const double scale = node() && node()->timeScale() > 0 ? node()->timeScale() : 1.0;
    double dt = clock.nsecsElapsed() * 1e-9 * scale;
    clock.start();
    const double left = realLeft();
    // A look that comes after the preset but before its timer counts only up to it: with 0.1 s
    // left and 0.3 s gone, dt is 0.1.
    if (left >= 0 && dt > left)
        dt = left;
    accumulateFor(dt);
}

void SimSSDChannel::accumulateFor(double dt)
{
    if (dt <= 0)
        return;
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    const double e = m ? m->energyKeV() : 10.0;
    const double rf = m ? m->fluorescenceRate(e) : 0;
    const double rf2 = m ? m->secondRate(e) : 0;
    const double rs = m ? m->scatterRate(e) : 0;
    const double rb = BeamlineModel::DarkRate;
    double la = 0, lb = 0, la2 = 0, lb2 = 0;
    // Seconds' worth of each element under the beam over this time.
    double w1 = dt, w2 = 0;
    // Needs stageT still at the start of the stretch; it moves on by dt right after.
    const double input = inputMean(stageT, dt, &w1, &w2);
    if (m) {
        lineEnergies(m->sampleZ(), m->sampleEdge(), la, lb);
        lineEnergies(m->secondZ(), 0, la2, lb2);
    }
    stageT += dt;
    // Dead for DeadTime after each event taken in: live for this share of
    // the time, and recording this share of the input.
    const double live = 1 / (1 + input / dt * DeadTime);
    // Expected input counts per pixel; a channel's gain stretches its
    // energy scale, its lower limit cuts the pixels below it.
    QHash<double, QVector<double>> means;
    // Channels of equal gain share one spectrum. The reference is used up before the next channel
    // asks, so an insertion can't spoil it.
    const auto meanOf = [&](double gain) -> const QVector<double> & {
        auto it = means.find(gain);
        if (it != means.end())
            return *it;
        QVector<double> mean(len);
        for (int j = 0; j < len; j++) {
            // With gain 2 a line at 8 keV moves from pixel 800 to pixel 400, and as a pixel then
            // spans twice the energy, the factor gain below keeps the line's total.
            const double k = j * KeVPerPixel * gain;
            mean[j] = gain
                    * (w1 * rf * (0.85 * gaussShare(k, la) + 0.15 * gaussShare(k, lb))
                       + w2 * rf2 * (0.85 * gaussShare(k, la2) + 0.15 * gaussShare(k, lb2))
                       + dt * rs * gaussShare(k, e))
                + dt * rb / len;
        }
        return *means.insert(gain, mean);
    };
    const bool exactOnly = m && m->stage().noiseFree;
    // Sizes differ after a clear or a new setup. Expected counts then start at 0, and the noise
    // with them, since it is read off against the running total.
    if (exact.size() != chs || exactIn.size() != chs || restExact.size() != chs) {
        exact = exactIn = QVector<QVector<double>>(chs, QVector<double>(len, 0.0));
        restExact = QVector<double>(chs, 0.0);
        noiseKeyed = false;
    }
    if (!noiseKeyed)
        keyNoise();
    for (int c = 0; c < chs; c++) {
        const QVector<double> &mean = meanOf(gains.value(c, 1.0));
        QVector<double> &x = exact[c], &xi = exactIn[c];
        if (x.size() != len || xi.size() != len) {
            x = xi = QVector<double>(len, 0.0);
            keyNoise();
        }
        // Taken only now, because keyNoise() above replaces the array.
        CountNoise *pixelNoise = noise.data() + qsizetype(c) * len;
        double took = 0;
        // Pixels below the lower limit gain nothing here; their share of the input ends up in the
        // rest.
        for (int j = lowLimits.value(c, 0); j < len; j++) {
            const double r = mean[j] * live;
            x[j] += r;
            xi[j] += mean[j];
            took += r;
            // Without noise a pixel holds its expected counts, rounded.
            const qint64 now = exactOnly ? std::llround(x[j]) : m ? pixelNoise[j].countAt(x[j]) : qint64(x[j]);
            // Counts come from the running total, not from this stretch, so only the growth is
            // added to recorded.
            recorded[c] += quint64(now) - counts[c][j];
            counts[c][j] = quint32(now);
        }
        // Events taken in but not held by a pixel: lost to dead time, cut by the limit or outside
        // the spectrum. Of 1000 with 900 recorded, 100 go here.
        restExact[c] += std::max(0.0, input - took);
        const qint64 rest = exactOnly ? std::llround(restExact[c])
            : m                       ? restNoise[c].countAt(restExact[c])
                                      : qint64(restExact[c]);
        events[c] = recorded[c] + quint64(rest);
        realT[c] += dt;
        liveT[c] += dt * live;
    }
}

// The ground truth of the run that ends: the counts in the channels' ROIs,
// the counts expected there (those recorded) and the input expected there.
void SimSSDChannel::roiSums(quint64 &sum, double &mean, double &input, bool ownWindow) const
{
    sum = 0;
    mean = 0;
    input = 0;
    const bool window = ownWindow && truthFrom >= 0;
    for (int c = 0; c < chs; c++) {
        // ROIs are a flat list of start and end: "100 200 150 250" gives channel 0 pixels 100 to
        // 200 and channel 1 pixels 150 to 250, ends included. A missing number reads as 0.
        const int s = window ? truthFrom : rois.value(2 * c).toInt();
        const int e = window ? truthTo : rois.value(2 * c + 1).toInt();
        if (window) {
            for (int j = std::max(0, s); j <= e && j < len; j++)
                sum += counts[c][j];
        } else {
            sum += roiCount(c);
        }
        // Starts at the lower limit, and stops at once while exact is still empty after a clear.
        for (int j = std::max({0, s, lowLimits.value(c, 0)}); j <= e && j < len && c < exact.size(); j++) {
            mean += exact[c].value(j);
            input += exactIn.value(c).value(j);
        }
    }
}

// A reading while the run goes on: the ROI counts so far, the counts
// expected there, and where the stage is.
void SimSSDChannel::tellReading()
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    if (!m)
        return;
    quint64 sum = 0;
    double mean = 0, input = 0;
    roiSums(sum, mean, input, true);
    m->stage().reading(address(), stageT, double(sum), mean);
}

void SimSSDChannel::tellTruth()
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    if (!m)
        return;
    quint64 sum = 0;
    double mean = 0, input = 0;
    roiSums(sum, mean, input, false);
    m->stage().truth(QString("%1 %2 %3 %4 %5")
                         .arg(address())
                         .arg(runT0, 0, 'f', 4)
                         .arg(stageT, 0, 'f', 4)
                         .arg(sum)
                         .arg(mean, 0, 'f', 3));
    m->stage().truth(QString("input %1 %2 %3 %4")
                         .arg(address())
                         .arg(runT0, 0, 'f', 4)
                         .arg(stageT, 0, 'f', 4)
                         .arg(input, 0, 'f', 3));
}

void SimSSDChannel::makeFrame()
{
    // A record is a 48-byte head and 4 bytes a pixel: 2048 pixels make 8240 bytes.
    const qsizetype rec = qsizetype(len) * 4 + 48;
    lastFrame.resize(rec * chs);
    char *f = lastFrame.data();
    for (int c = 0; c < chs; c++) {
        char *r = f + c * rec;
        // The low half of the first word is the channel. Its high half carries the frame number in
        // channel 0 and the run's id in channel 1, and is 0 in the others.
        quint64 w0 = quint32(c);
        if (c == 0)
            w0 |= quint64(measNo) << 32;
        if (c == 1)
            w0 |= quint64(quint32(lastId)) << 32;
        const qint64 status = 0, length = len;
        const double real = realT[c], live = liveT[c];
        const double icr = real > 0 ? events[c] / real : 0;
        // Copied bytewise, because an odd length leaves the following records off the 8-byte grid.
        std::memcpy(r, &w0, 8);
        std::memcpy(r + 8, &status, 8);
        std::memcpy(r + 16, &length, 8);
        std::memcpy(r + 24, &real, 8);
        std::memcpy(r + 32, &live, 8);
        std::memcpy(r + 40, &icr, 8);
        std::memcpy(r + 48, counts[c].constData(), size_t(len) * 4);
    }
}

void SimSSDChannel::sendFrame(const QByteArray &f)
{
    if (!peer || peer->state() != QAbstractSocket::ConnectedState)
        return;
    peer->write(f);
    peer->flush();
    // The record of what was told: each channel's input count rate.
    const qsizetype rec = qsizetype(len) * 4 + 48;
    // A frame too small for the present size, such as a short one, is sent but not recorded.
    if (!node() || rec <= 48 || f.size() < rec * chs)
        return;
    QStringList icrs;
    for (int c = 0; c < chs; c++) {
        double icr = 0;
        // Read back from the bytes sent, as the run may have moved on since the frame was built.
        std::memcpy(&icr, f.constData() + c * rec + 40, 8);
        icrs << QString::number(icr, 'g', 17);
    }
    node()->record(address(), "frame", icrs.join(' '));
}

quint64 SimSSDChannel::roiCount(int ch) const
{
    if (ch < 0 || ch >= chs)
        return 0;
    const int s = rois.value(2 * ch).toInt();
    const int e = rois.value(2 * ch + 1).toInt();
    quint64 r = 0;
    for (int j = std::max(0, s); j <= e && j < len; j++)
        r += counts[ch][j];
    return r;
}

void SimSSDChannel::hvStep(int to)
{
    hv = to;
    sendEvent("_ChangedHVStat", QString::number(hv));
}

bool SimSSDChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    // Sets ch and tells whether it is a channel here, so it must be called before ch is used as an
    // index.
    const auto chArg = [&](int &ch) {
        bool ok = false;
        ch = args.value(0).toInt(&ok);
        return ok && ch >= 0 && ch < chs;
    };
    int ch = 0;
    if (word == "GetMCALength") {
        answer = QString::number(len);
    } else if (word == "GetDataLinkCh") {
        answer = QString("127.0.0.1 %1").arg(linkPort());
    } else if (word == "SetPresetType") {
        const QString t = args.value(0);
        if (t != "REAL" && t != "LIVE" && t != "NONE")
            return false;
        presetType = t;
        answer = "Ok:";
    } else if (word == "SetPresetValue") {
        bool ok = false;
        const double t = args.value(0).toDouble(&ok);
        if (!ok || t < 0)
            return false;
        preset = t;
        answer = "Ok:";
    } else if (word == "RunStart") {
        bool ok = false;
        const int id = args.value(0).toInt(&ok);
        lastId = ok ? id : 0;
        // A start during a run begins it again, or, when so set, lets it go on.
        if (!(running && continueOnStart)) {
            stopRun();
            startRun(true);
        }
        answer = "Ok:";
    } else if (word == "Resume") {
        // Counts and times stay, so a 10 s preset stopped at 3 s runs for 7 more.
        if (!running)
            startRun(false);
        answer = "Ok:";
    } else if (word == "RunStop") {
        stopRun();
        answer = "Ok:";
    } else if (word == "GetMCAs") {
        accumulate();
        if (running)
            tellReading();
        answer = "Ok:";
        // A fault is used up by one request. NoFrame still answers Ok but leaves the frame number
        // and the last frame as they were.
        const Fault f = nextFault;
        nextFault = NoFault;
        if (f == NoFrame)
            return true;
        if (f != SameNumber)
            measNo++;
        const qint32 id = lastId;
        if (f == WrongId)
            lastId++;
        makeFrame();
        lastId = id;
        frames++;
        if (f == ShortFrame)
            sendFrame(lastFrame.left(lastFrame.size() / 2));
        else if (f == DoubleFrame)
            sendFrame(lastFrame + lastFrame);
        else if (f == LateFrame) {
            // Copied, since another request may build a new lastFrame before the timer fires.
            const QByteArray late = lastFrame;
            QTimer::singleShot(realMs(3000), this, [this, late] { sendFrame(late); });
        } else if (frameDelay > 0) {
            const QByteArray later = lastFrame;
            QTimer::singleShot(realMs(frameDelay), this, [this, later] { sendFrame(later); });
        } else
            sendFrame(lastFrame);
    } else if (word == "GetValues") {
        accumulate();
        QStringList roi, all, extra, icr;
        for (int c = 0; c < chs; c++) {
            quint64 a = 0;
            for (int j = 0; j < len; j++)
                a += counts[c][j];
            roi << QString::number(roiCount(c));
            all << QString::number(a);
            extra << "0";
            icr << g6(realT[c] > 0 ? events[c] / realT[c] : 0);
        }
        // The channel count, then four groups with one word a channel: 4 channels give 1 + 4 x 4 =
        // 17 words.
        answer = (QStringList{QString::number(chs)} + roi + all + extra + icr).join(' ');
    } else if (word == "SetROIs") {
        // Kept as text and read at each sum, so a new ROI also applies to counts already taken.
        rois = args;
        answer = "Ok:";
    } else if (word == "GetStatistics") {
        accumulate();
        QStringList w;
        // By channel: real and live time, input and output count rate,
        // events taken in and recorded, dead time in percent.
        for (int c = 0; c < 20; c++) {
            // The answer has 20 blocks of 7 words whatever the setup; blocks past the last channel
            // repeat channel 0.
            const int k = c < chs ? c : 0;
            const double real = realT.value(k), live = liveT.value(k);
            const quint64 in = events.value(k), out = recorded.value(k);
            w << g6(real) << g6(live) << g6(real > 0 ? in / real : 0)
              << g6(real > 0 ? out / real : 0) << QString::number(in) << QString::number(out)
              << g6(real > 0 ? 100 * (1 - live / real) : 0);
        }
        answer = w.join(' ');
    } else if (word == "GetRealTime" || word == "GetLiveTime" || word == "GetICR") {
        if (!chArg(ch))
            return false;
        accumulate();
        const double v = word == "GetRealTime" ? realT[ch]
            : word == "GetLiveTime"            ? liveT[ch]
                                               : (realT[ch] > 0 ? events[ch] / realT[ch] : 0);
        answer = QString("%1 %2").arg(ch).arg(g6(v));
    } else if (word == "SetRealTime" || word == "SetLiveTime") {
        if (!chArg(ch) || args.size() < 2)
            return false;
        answer = "Ok:";
    } else if (word == "SetLLimit") {
        bool ok = false;
        const int pix = args.value(1).toInt(&ok);
        if (!chArg(ch) || !ok || pix < 0 || pix >= len)
            return false;
        lowLimits[ch] = pix;
        answer = "Ok:";
    } else if (word == "SetPreAMPGain") {
        bool ok = false;
        const double g = args.value(1).toDouble(&ok);
        // !(g > 0) refuses a NaN as well as 0 and negative numbers.
        if (!chArg(ch) || !ok || !(g > 0) || g > 100)
            return false;
        gains[ch] = g;
        answer = "Ok:";
    } else if (word == "GetPeakingTime" || word == "GetThreshold" || word == "GetCalibration"
               || word == "GetDynamicRange" || word == "GetPreAMPGain") {
        // The value alone: the lower limit (pixel) as the threshold, the
        // gain as last set.
        if (!chArg(ch))
            return false;
        answer = word == "GetPeakingTime" ? QString("1")
            : word == "GetThreshold"      ? QString::number(lowLimits[ch])
            : word == "GetCalibration"    ? g6(KeVPerPixel * gains[ch])
            : word == "GetDynamicRange"   ? QString("40")
                                          : g6(gains[ch]);
    } else if (word == "SimFault") {
        // Test hooks: the next frame goes wrong in the named way.
        static const QStringList names = {"none", "short", "double", "late", "noframe", "same", "wrongid"};
        // The position in the list is the Fault number, so the order has to match the enum.
        const int i = int(names.indexOf(args.value(0)));
        if (i < 0)
            return false;
        nextFault = Fault(i);
        answer = "Ok:";
    } else if (word == "SimTruthWindow") {
        // The readings' record sums these pixels of every channel instead
        // of the ROIs (-1: the ROIs again).
        bool ok1 = false, ok2 = false;
        const int a = args.value(0).toInt(&ok1), b = args.value(1).toInt(&ok2);
        if (!ok1 || (a >= 0 && (!ok2 || b < a)))
            return false;
        truthFrom = a < 0 ? -1 : a;
        truthTo = b;
        answer = "Ok:";
    } else if (word == "SimFrameDelay") {
        // Every frame leaves this many milliseconds after its request.
        bool ok = false;
        const int ms = args.value(0).toInt(&ok);
        if (!ok || ms < 0)
            return false;
        frameDelay = ms;
        answer = "Ok:";
    } else if (word == "SimRunStart") {
        if (args.value(0) != "restart" && args.value(0) != "continue")
            return false;
        continueOnStart = args.value(0) == "continue";
        answer = "Ok:";
    } else if (word == "SimRefuseLink") {
        setRefuseLink(args.value(0) == "1");
        answer = "Ok:";
    } else if (word == "SimLength") {
        bool ok = false;
        const int n = args.value(0).toInt(&ok);
        if (!ok || n <= 0 || n > 65536)
            return false;
        setLength(n);
        answer = "Ok:";
    } else if (word == "SimDiscard") {
        // The driver drops its end of the link and says so.
        if (peer)
            peer->abort();
        sendEvent("_DiscardDataLink", QString());
        answer = "Ok:";
    } else if (word == "HVStat2") {
        answer = QString::number(hv);
    } else if (word == "HVStart" || word == "HVStop") {
        // The state passes through 1 on its way between 0 and 2: "HVStart" sends 1 from the event
        // loop and 2 after a simulated second. If the wanted state is already there, nothing is
        // sent.
        hvTarget = word == "HVStart" ? 2 : 0;
        answer = "Ok:";
        if (hv != hvTarget) {
            QTimer::singleShot(0, this, [this] { hvStep(1); });
            hvTimer.start(realMs(1000));
        }
    } else {
        return SimChannel::command(word, args, answer);
    }
    return true;
}
