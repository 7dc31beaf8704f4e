/*
 * Turns a command whose p3 is 1 into opening the options overlay.
 */
#include "menus/MainMenuScript.h"

#include "sequence/GameHost.h"
#include "sequence/SequenceCommand.h"

void MainMenuScript::OnCommand(const SequenceCommand& command)
{
    if (command.p3 == kOpenOptions) Context().host.OpenOverlay(GameHost::Overlay::Options);
}
