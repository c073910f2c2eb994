#include "motion/PMConditions.h"

PMConditions::PMConditions() {}
