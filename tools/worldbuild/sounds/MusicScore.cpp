/*
 * Collects a piece's MIDI events in call order and sorts them afterwards. One note becomes
 * separate on and off events, so the list may be out of time order until Sort has run, which must
 * happen before the score is rendered.
 */
#include "sounds/MusicScore.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t Byte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 127));
}

// At one instant program and control changes fall between offs and ons, so a note starting there
// already has its new instrument.
int Order(MusicScore::Type t)
{
    return t == MusicScore::Type::NoteOff ? 0 : t == MusicScore::Type::NoteOn ? 2 : 1;
}

} // namespace

void MusicScore::Program(double at, int channel, int program)
{
    events.push_back({at, Type::Program, Byte(channel), Byte(program), 0});
}

void MusicScore::Control(double at, int channel, int controller, int value)
{
    events.push_back({at, Type::Control, Byte(channel), Byte(controller), Byte(value)});
}

void MusicScore::Note(double at, int channel, int key, int velocity, double duration)
{
    // Velocity is held at 1 or more, since MIDI reads a note-on with velocity 0 as a note-off.
    events.push_back({at, Type::NoteOn, Byte(channel), Byte(key), Byte(std::max(velocity, 1))});
    events.push_back({at + duration, Type::NoteOff, Byte(channel), Byte(key), 0});
}

void MusicScore::Sort()
{
    std::stable_sort(
        events.begin(), events.end(),
        [](const Event& l, const Event& r) { return l.at != r.at ? l.at < r.at : Order(l.type) < Order(r.type); });
}
