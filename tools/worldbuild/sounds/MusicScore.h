#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A piece as MIDI events on a clock in seconds. A loop's score ends at `length`: notes still
// sounding there ring on into the next pass, which the renderer folds back onto the start.
struct MusicScore {
    enum class Type : std::uint8_t { NoteOn, NoteOff, Program, Control };
    struct Event {
        double at = 0;
        Type type = Type::NoteOn;
        std::uint8_t channel = 0;
        std::uint8_t a = 0; // key, program or controller
        std::uint8_t b = 0; // velocity or value
    };

    double length = 0;
    std::vector<Event> events;

    void Program(double at, int channel, int program);
    void Control(double at, int channel, int controller, int value);
    // A note of `duration` seconds; the key is clamped to MIDI's range.
    void Note(double at, int channel, int key, int velocity, double duration);
    // Events in time order; at one instant offs before ons, so a repeated key sounds again.
    void Sort();
};
