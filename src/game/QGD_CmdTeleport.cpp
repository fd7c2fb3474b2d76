/*
 * Edits the list of teleport targets, keyed by map, and the single escape target, each with a
 * place and a switch.
 */
#include "game/QGD_CmdMap.h"

#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

void CmdChangeTeleportTargets(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t mapId = line.GetParam(1);
    // Any nonzero mode removes the map's target, and the remaining parameters are not read.
    if (line.GetParam(0) != 0) {
        LiveTeleports->Remove(mapId);
        return;
    }
    LiveTeleports->Set(mapId, line.GetParam(2), line.GetParam(3), (line.GetParam(4) & 0xFF) != 0, line.GetParam(5));
}

void CmdSetEscapeTarget(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // Held by reference, so the writes below change the stored target itself.
    TQelgTeleportItem& escape = LiveTeleports->EscapeTarget();
    escape.MapId = line.GetParam(0);
    escape.X = line.GetParam(1);
    escape.Y = line.GetParam(2);
    escape.SwitchOn = static_cast<uint8_t>(line.GetParam(3));
    escape.SwitchId = line.GetParam(4);
}
