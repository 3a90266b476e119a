#pragma once
// Kept where the recorders have always found it.
#include "OstrelKit/simulator/SimulatorDevice.h"
