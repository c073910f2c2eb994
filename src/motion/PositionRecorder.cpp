#include "motion/PositionRecorder.h"

PositionRecorder::PositionRecorder()
{
    setWindowTitle(tr("Position Recorder"));
}
