/*
 * Records each request for a debugger screen under the name "mediation" and logs that no such
 * screen exists; nothing is opened, and the recorder is the only state.
 */
#include "engine/sdk/mediation/MediationDebuggerSdk.h"

#include "engine/base/Log.h"

namespace engine {

StandinRecorder& MediationDebuggerSdk::Recorder() {
    static StandinRecorder recorder("mediation");
    return recorder;
}

void MediationDebuggerSdk::ShowMediationDebugger() {
    Recorder().Record("ShowMediationDebugger");
    Log::Info("[Mediation] The local stand-in has no mediation debugger screen");
}

void MediationDebuggerSdk::ShowCreativeDebugger() {
    Recorder().Record("ShowCreativeDebugger");
    Log::Info("[Mediation] The local stand-in has no creative debugger screen");
}

}  // namespace engine
