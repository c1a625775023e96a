// The ad mediation SDK's two tester screens: the mediation debugger (networks and ad units) and the
// creative debugger (the ad on screen). This build links the local stand-in, which has no such
// screens: each call is recorded in "standins/mediation.jsonl" and logged, so a tester sees it was
// asked for.
#pragma once

#include "engine/sdk/standin/StandinRecorder.h"

namespace engine {

class MediationDebuggerSdk {
public:
    static void ShowMediationDebugger();
    static void ShowCreativeDebugger();
    static StandinRecorder& Recorder();
};

}  // namespace engine
