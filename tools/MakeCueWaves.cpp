// Writes the program's sound cues Son000.wav ... Son011.wav into the folder given: short tones,
// 16-bit mono PCM at 22050 Hz, each with its own pitch and length.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;

struct Cue {
    double hz;  // first tone
    double hz2; // second tone (0: none), played in the second half
    double seconds;
};

// 000 refusal, 001 confirmation, 002 conversion, 003 erase, 004 error, 005/006 print,
// 007 key click, 008/009 launcher hover, 010 closing, 011 success.
const Cue kCues[12] = {
    {440, 330, 0.25}, {660, 880, 0.20}, {740, 990, 0.18}, {300, 0, 0.12}, {220, 165, 0.30}, {523, 659, 0.22},
    {587, 784, 0.22}, {1400, 0, 0.10},  {880, 0, 0.10},   {988, 0, 0.10}, {392, 262, 0.30}, {784, 1047, 0.24},
};

void put16(std::string &out, uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::string &out, uint32_t v)
{
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

std::string wave(const Cue &cue)
{
    const int n = int(cue.seconds * kRate);
    const int fade = kRate / 200; // 5 ms at both ends: no click
    std::vector<int16_t> samples(n);
    const double pi = std::acos(-1.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double hz = (cue.hz2 > 0 && i >= n / 2) ? cue.hz2 : cue.hz;
        phase += 2 * pi * hz / kRate;
        double gain = 0.35;
        if (i < fade)
            gain *= double(i) / fade;
        if (n - 1 - i < fade)
            gain *= double(n - 1 - i) / fade;
        samples[i] = int16_t(std::lround(std::sin(phase) * gain * 32767));
    }
    const uint32_t dataBytes = uint32_t(n) * 2;
    std::string out;
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/Son%03d.wav", i);
        const std::string path = std::string(argv[1]) + name;
        const std::string bytes = wave(kCues[i]);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), std::streamsize(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
