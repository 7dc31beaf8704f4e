/*
 * Turns a theme's settings into a timed score of notes and controller changes. Compose first draws
 * two melodic phrases and two chord progressions, then walks the piece bar by bar, laying pad,
 * bass, optional pulse and tick, and melody over the current chord. One ScoreDice supplies the
 * phrases, the progressions and the loudness variation in sequence, so adding, removing or moving
 * a single draw changes everything drawn after it.
 */
#include "sounds/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kBeats = 4;
constexpr int kLead = 0, kPad = 1, kBass = 2, kPulse = 3, kDrums = 9;

// A fixed-seed generator: the score is part of the output and must repeat exactly.
class ScoreDice {
public:
    // This kind of shift-and-xor generator never leaves a zero state; the + 1 keeps seed 0 from
    // starting there.
    explicit ScoreDice(std::uint32_t seed)
        : state_(seed * 2654435761u + 1)
    {}
    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

std::array<int, 7> Scale(const std::string& mode)
{
    if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (mode == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (mode == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    // Natural minor, which also serves any mode name not listed above.
    return {0, 2, 3, 5, 7, 8, 10};
}

// Degree (any integer, 0 the tonic) to a MIDI key.
int Pitch(const std::array<int, 7>& scale, int tonic, int degree)
{
    // Integer division truncates towards zero, so negative degrees are rounded down by hand:
    // degree -1 gives octave -1 and index 6, two semitones under the tonic in natural minor.
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return tonic + 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
}

struct MotifNote {
    double beat, length;
    int step; // scale steps above the chord's root
};

// Two bars: strong beats on chord tones, the rest stepping by neighbours.
std::vector<MotifNote> Motif(ScoreDice& dice)
{
    static const double kLengths[] = {1, 1, 0.5, 1.5, 2, 0.5, 1, 3};
    std::vector<MotifNote> notes;
    int step = std::array{0, 2, 4}[static_cast<std::size_t>(dice.Below(3))];
    for (double beat = 0; beat < 2 * kBeats - 0.01;) {
        // Cut to what is left of the eight beats: a 3 drawn at beat 7 becomes 1.
        double length = std::min(kLengths[dice.Below(8)], 2.0 * kBeats - beat);
        if (std::fmod(beat, 2.0) == 0)
            step = std::array{0, 2, 4, 7}[static_cast<std::size_t>(dice.Below(4))];
        else
            step = std::clamp(step + dice.Below(5) - 2, -2, 9);
        // About one note in six becomes a rest, but the first always sounds. The draw comes before
        // the beat test, so swapping the operands would shift the later draws.
        if (dice.Below(6) != 0 || beat == 0) notes.push_back({beat, length, step});
        beat += length;
    }
    return notes;
}

std::vector<int> Progression(ScoreDice& dice, bool bridge)
{
    static const std::vector<std::vector<int>> kOpen = {{0, 5, 3, 4}, {0, 3, 5, 4}, {0, 6, 5, 4},
                                                        {0, 2, 3, 4}, {0, 5, 6, 4}, {0, 3, 0, 4}};
    static const std::vector<std::vector<int>> kBridge = {{3, 4, 5, 4}, {5, 3, 6, 4}, {3, 5, 3, 4}, {5, 6, 3, 4}};
    const auto& table = bridge ? kBridge : kOpen;
    std::vector<int> four = table[static_cast<std::size_t>(dice.Below(static_cast<int>(table.size())))];
    std::vector<int> eight = four;
    // The first half is already copied, so only the repeat gets this ending: 0 5 3 4 in a verse
    // continues 0 5 3 0. Table rows need four entries because Compose reads eight chords.
    four.back() = bridge ? 4 : 0;
    eight.insert(eight.end(), four.begin(), four.end());
    return eight;
}

// The chord's notes nearest the previous voicing, so the pad moves little.
std::vector<int> Voice(const std::array<int, 7>& scale, int tonic, int root, const std::vector<int>& previous)
{
    std::vector<int> chord;
    for (int i = 0; i < 3; ++i) {
        int key = Pitch(scale, tonic, root + 2 * i);
        int target = previous.empty() ? tonic - 5 + 4 * i : previous[static_cast<std::size_t>(i)];
        // Octave shifts bring each note within six semitones of its target. With tonic 57 in
        // minor, 57 60 64 followed by root 5 turns 65 69 72 into 53 57 60.
        while (key - target > 6)
            key -= 12;
        while (target - key > 6)
            key += 12;
        chord.push_back(key);
    }
    // The next call pairs its notes with these by index, lowest first.
    std::sort(chord.begin(), chord.end());
    return chord;
}

} // namespace

MusicScore MusicComposer::Compose(const MusicTheme& theme)
{
    MusicScore score;
    ScoreDice dice(theme.seed);
    const auto scale = Scale(theme.mode);
    const double beat = 60.0 / theme.tempo, bar = kBeats * beat;
    // Rounded up to whole eight-bar sections: at tempo 72 a section lasts 26.67 s, so 96 s needs
    // four and the piece runs 106.67 s.
    const int sections = std::max(2, static_cast<int>(std::ceil(theme.seconds / (8 * bar))));
    score.length = sections * 8 * bar;

    const int channels[] = {kLead, kPad, kBass, kPulse};
    const int programs[] = {theme.lead, theme.pad, theme.bass, theme.pulse};
    const int levels[] = {theme.leadLevel, theme.padLevel, theme.bassLevel, 70};
    for (int i = 0; i < 4; ++i) {
        // A negative program skips the channel's setup, as with the default pulse of -1.
        if (programs[i] < 0) continue;
        score.Program(0, channels[i], programs[i]);
        // Controllers 7, 10, 91 and 93 are MIDI volume, pan, reverb send and chorus send.
        score.Control(0, channels[i], 7, levels[i]);
        score.Control(0, channels[i], 10, std::array{74, 54, 64, 80}[static_cast<std::size_t>(i)]);
        score.Control(0, channels[i], 91, i == kBass ? 40 : 90);
        score.Control(0, channels[i], 93, i == kPad ? 40 : 10);
    }
    if (theme.tick) score.Control(0, kDrums, 7, 70);

    const std::vector<MotifNote> motif = Motif(dice), answer = Motif(dice);
    const std::vector<int> verse = Progression(dice, false), bridge = Progression(dice, true);
    // Sections: the theme, its variation, the bridge, the theme thinned out; round again.
    std::vector<int> voicing;
    for (int section = 0; section < sections; ++section) {
        const int form = section % 4;
        const std::vector<int>& chords = form == 2 ? bridge : verse;
        for (int b = 0; b < 8; ++b) {
            const double start = (section * 8 + b) * bar;
            const int root = chords[static_cast<std::size_t>(b)];
            // The voicing carries over from bar to bar and across sections, so the pad also moves
            // smoothly where the form changes.
            voicing = Voice(scale, theme.key, root, voicing);
            for (int key : voicing)
                score.Note(start, kPad, key - 12, 58 + dice.Below(10), bar);
            const int bassKey = Pitch(scale, theme.key - 24, root);
            score.Note(start, kBass, bassKey, 80 + dice.Below(12), 2 * beat);
            // The thinned section keeps this second bass note, a fifth up, only in even bars.
            if (form != 3 || b % 2 == 0)
                score.Note(start + 2 * beat, kBass, bassKey + 7, 66 + dice.Below(10), 2 * beat);
            if (theme.pulse >= 0)
                for (int e = 0; e < 2 * kBeats; ++e)
                    score.Note(start + e * beat / 2, kPulse, (e % 4 == 2 ? 7 : 0) + Pitch(scale, theme.key - 12, root),
                               (e % 2 ? 50 : 68) + dice.Below(8), beat / 2);
            if (theme.tick)
                for (int e = 0; e < kBeats; ++e)
                    score.Note(start + e * beat, kDrums, e == 0 ? 76 : 77, e == 0 ? 80 : 55, beat / 2);
            if (form == 3 && b >= 4) continue; // the melody rests: room to breathe before the return
            const std::vector<MotifNote>& phrase = form == 2 ? answer : motif;
            // Both skips come after the accompaniment, which has to sound in these bars too.
            if (b % 2 == 1) continue; // a motif spans two bars
            for (const MotifNote& n : phrase) {
                // Mirrored about step 2, so the triad steps 0, 2 and 4 map onto 4, 2 and 0, while
                // 7 becomes -3.
                int step = form == 1 && b >= 4 ? -n.step + 4 : n.step; // upside down in the second half
                int key = Pitch(scale, theme.key, root + step) + (form == 1 && b < 4 ? 12 : 0);
                score.Note(start + n.beat * beat, kLead, key, 72 + dice.Below(24), n.length * beat * 0.95);
            }
        }
    }
    // Notes were added out of time order: a phrase reaches into the next bar before that bar's pad
    // and bass are written.
    score.Sort();
    return score;
}
