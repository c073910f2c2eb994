// The x-y view's construction, its point storage and the line slots.
#include "views/XYView.h"

#include "core/DbgOut.h"
#include "views/LineColor.h"
#include "views/LineColors.h"

#include <QPainter>

#include <algorithm>
#include <limits>

// Each slot starts with empty vectors, so an unused line costs no point storage. A colour table
// passed in stays the caller's; without one the view makes and owns its own.
XYView::XYView(bool debug, LineColors *lineColors, QWidget *parent)
    : QFrame(parent)
    , x(MaxSlots)
    , y(MaxSlots)
    , dbg(debug ? new DbgOut("XYViewDbg.txt") : nullptr)
    , colors(lineColors)
{
    if (dbg)
        dbg->setEnabled(true);
    auto trace = [this](const QString &m) {
        if (dbg)
            dbg->out0(m);
    };
    trace("XYV 0");
    setupUi(this);
    trace("XYV 1");
    if (!colors) {
        ownColors = std::make_unique<LineColors>();
        colors = ownColors.get();
    }
    trace("XYV 2");
    parentLink = parent;
    connectParent(parent);
    trace("XYV 3");
    // Without tracking, Qt sends mouse moves only while a button is held, and the read-out could
    // not follow a free mouse.
    setMouseTracking(true);
    trace("XYV 4");
    cc.SetRealCoord(0, 0, 1, 1);
    for (int i = 5; i <= 11; i++)
        trace(QString("XYV %1").arg(i));
    // These are plain arrays without initialisers, so a per-slot array added to the class needs
    // its start value here.
    for (int i = 0; i < MaxSlots; i++) {
        if (dbg)
            trace(QString("XYV 12-%1").arg(i));
        points[i] = 0;
        scaleGroup[i] = 0;
        scaleSide[i] = 0;
        scaleType[i] = 0;
        lineShown[i] = true;
        lineOffset[i] = 0;
        yShiftDone[i] = 0;
        yShiftDrag[i] = 0;
        lineLo[i] = 0;
        lineHi[i] = 1;
        groupLo[i] = 0;
        groupHi[i] = 1;
        cursorY[i] = 0;
    }
    trace("XYV 13");
}

XYView::~XYView()
{
    delete dbg;
}

void XYView::connectParent(QObject *p)
{
    if (!p)
        return;
    // Only a parent that relays the differential types is connected.
    const QMetaObject *mo = p->metaObject();
    // The signal is looked up by name because the parent may be of any QObject class. The unique
    // connection keeps a second call with the same parent from running the slot twice.
    if (mo->indexOfSignal("NewDiff1(int)") >= 0)
        connect(p, SIGNAL(NewDiff1(int)), this, SLOT(setDiffType1(int)), Qt::UniqueConnection);
    if (mo->indexOfSignal("NewDiff2(int)") >= 0)
        connect(p, SIGNAL(NewDiff2(int)), this, SLOT(setDiffType2(int)), Qt::UniqueConnection);
}

void XYView::SetParent(QObject *p)
{
    parentLink = p;
    connectParent(p);
}

// Groups that are multiples of divSlot keep slot groups of their own; the
// newest decade above the last such multiple uses the slot groups after
// them, and older groups fall onto the multiple below them. A slot group
// beyond the slots is reduced by the number of whole groups they hold, so
// that a long series still keeps its groups apart.
int XYView::slotOf(int line) const
{
    const int k = std::max(1, linesPerGroup);
    const int g = line / k;
    const int r = line % k;
    int sg;
    if (g > divSlot * (maxGroup / divSlot))
        sg = maxGroup / divSlot + g % divKeep;
    else
        sg = g / divSlot;
    const int groups = std::max(1, MaxSlots / k);
    sg %= groups;
    return std::clamp(sg * k + r, 0, MaxSlots - 1);
}

int XYView::LineSlot(int line) const
{
    return slotOf(std::max(0, line));
}

void XYView::NewPoint(int line, double xv, double yv)
{
    // The group is that of the line asked; only its slot is bounded.
    line = std::clamp(line, 0, std::numeric_limits<int>::max() / 2);
    maxLine = std::max(maxLine, line);
    const int g = line / std::max(1, linesPerGroup);
    if (g > maxGroup) {
        // Group 100 switches the layout from one slot group per group to decades. The stored
        // groups are moved before the divisors change, and maxGroup is raised last because this
        // test needs its old value; slotOf below then sees the new layout.
        if (g >= 100 && maxGroup <= 99) {
            ThinGroups();
            divSlot = divKeep = 10;
        }
        maxGroup = g;
    }
    const int slot = slotOf(line);
    maxSlot = std::max(maxSlot, slot);
    const int n = points[slot];
    // A full slot drops further points without a sign to the caller, and the x range ignores them
    // too.
    if (n > MaxPoints - 1)
        return;
    std::vector<double> &xs = x[slot];
    std::vector<double> &ys = y[slot];
    if (xs.capacity() == 0) {
        xs.reserve(1024);
        ys.reserve(1024);
    }
    xs.push_back(xv);
    ys.push_back(yv);
    // contentStamp mixes this count, so an added point is noticed without raising revision.
    points[slot] = n + 1;
    minX = std::min(minX, xv);
    maxX = std::max(maxX, xv);
}

int XYView::GetPoints(int line) const
{
    // A line never reached gives -1, which tells it from a line whose slot is empty. After
    // thinning, an older line reports the points of the line it shares a slot with.
    if (line > maxLine)
        return -1;
    return points[LineSlot(line)];
}

double XYView::GetX(int line, int point) const
{
    if (line > maxLine)
        return 0;
    const int s = LineSlot(line);
    return (point >= 0 && point < points[s]) ? x[s][point] : 0;
}

double XYView::GetY(int line, int point) const
{
    if (line > maxLine)
        return 0;
    const int s = LineSlot(line);
    return (point >= 0 && point < points[s]) ? y[s][point] : 0;
}

void XYView::ReviseY(int line, int point, double yv)
{
    // A changed value leaves the point count as it was, so revision is what makes contentStamp
    // differ.
    revision++;
    if (line > maxLine)
        return;
    const int s = LineSlot(line);
    if (point >= 0 && point < points[s])
        y[s][point] = yv;
}

void XYView::ClearLine(int line)
{
    revision++;
    const int s = LineSlot(line);
    // clear() keeps the capacity, so refilling the line needs no new allocation up to its former
    // length.
    x[s].clear();
    y[s].clear();
    points[s] = 0;
}

// Only the slots in use hold storage; it is given back.
void XYView::Clear()
{
    revision++;
    for (int s = 0; s < MaxSlots; s++) {
        if (x[s].capacity() > 0) {
            // Swapping with an empty temporary releases the memory, which clear() would not do.
            std::vector<double>().swap(x[s]);
            std::vector<double>().swap(y[s]);
        }
        points[s] = 0;
    }
    maxSlot = maxGroup = maxLine = 0;
    divSlot = divKeep = 100;
    groupMode = false;
    markGoBack = markMax = markMin = markPeak = false;
}

// Groups 10, 20, ..., 90 move down to slot groups 1 to 9.
void XYView::ThinGroups()
{
    revision++;
    // With 3 lines per group, k = 2 moves slots 60 to 62 onto 6 to 8. After the swap the source
    // holds the target's old points, which are then freed. Names, offsets and scales move along so
    // that they stay with their line.
    for (int k = 1; k <= 9; k++) {
        for (int i = 0; i < linesPerGroup; i++) {
            const int s = 10 * k * linesPerGroup + i;
            const int d = k * linesPerGroup + i;
            if (s >= MaxSlots || d >= MaxSlots)
                continue;
            x[d].swap(x[s]);
            y[d].swap(y[s]);
            std::vector<double>().swap(x[s]);
            std::vector<double>().swap(y[s]);
            points[d] = points[s];
            points[s] = 0;
            scaleSide[d] = scaleSide[s];
            scaleType[d] = scaleType[s];
            lineName[d] = lineName[s];
            lineOffset[d] = lineOffset[s];
            yShiftDone[d] = yShiftDone[s];
            yShiftDrag[d] = yShiftDrag[s];
            lineShown[d] = lineShown[s];
            lineLo[d] = lineLo[s];
            lineHi[d] = lineHi[s];
            cursorY[d] = cursorY[s];
        }
    }
}

void XYView::ChooseAG(int i, bool f)
{
    revision++;
    // In group mode Draw reads the flags of the first linesPerGroup slots for all groups, so there
    // i picks a place within the group.
    lineShown[LineSlot(i)] = f;
    update();
}

void XYView::setShowXANES(bool f)
{
    revision++;
    showXANES = f;
    update();
}

void XYView::setDiffType1(int i)
{
    revision++;
    diffType1 = i;
}

void XYView::setDiffType2(int i)
{
    revision++;
    diffType2 = i;
}

QColor XYView::lineColor(int slot) const
{
    // Colours repeat when there are more slots than entries: with 5 entries, index 7 takes entry
    // 2. An empty table gives black and avoids a modulo by zero.
    const int n = colors ? colors->entries.size() : 0;
    if (n == 0)
        return Qt::black;
    return colors->entries[LineSlot(slot) % n]->color;
}

size_t XYView::storageBytes() const
{
    // Counts reserved capacity, not points, so a line emptied by ClearLine still counts.
    size_t b = 0;
    for (int s = 0; s < MaxSlots; s++)
        b += (x[s].capacity() + y[s].capacity()) * sizeof(double);
    return b;
}
