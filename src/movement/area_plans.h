#pragma once

#include "movement/track_plan.h"

// The track plans of the areas whose route tables are derived from them.
const TAreaPlan& NorthPlan();
const TAreaPlan& MiddlePlan();
const TAreaPlan& SouthPlan();
const TAreaPlan& JunctionPlan();
const TAreaPlan& CollieriesPlan();
