#pragma once

#include <QString>
#include <cstdint>

namespace ui {
class Application;
}

// What the first MPEG audio frame of a file tells, as display texts.
// A field the reading does not reach stays empty.
struct Mp3Info {
    QString Bitrate;      // kilobits per second
    QString ChannelMode;  // " Stereo", " Joint Stereo", " 2 Channel", " Mono"
    QString Copyright;    // " Yes", " No"
    QString Crc;          // "Yes", "No"
    QString Emphasis;     // " None", " 50/15 microsec", " invalid", " CITT j. 17"
    QString Frequency;    // "44100 Hz"...
    QString Layer;        // "layer 1", "layer 2", "layer 3"
    QString Length;       // whole seconds
    QString Version;      // "MPEG 1.0", "MPEG 2.0", "MPEG 2.5"
    QString Original;     // " Yes", " No"
    QString FileSize;     // bytes
};

// The length and average bitrate a frame count gives.
struct XingInfo {
    QString Bitrate;
    QString Length;
};

// Reads the first frame of a file's MPEG audio, found where the audio engine
// finds it (past the ID3v2 tags, where a run of frames starts), with the length
// from the frame count of a Xing, Info or VBRI header, or else from the
// header's bitrate over the audio's bytes.
class Mp3InfoMod {
  public:
    // The player's instance is its module; a free one reads without a player.
    Mp3InfoMod() = default;
    explicit Mp3InfoMod(ui::Application&) {}

    // The file being played; Play names it before asking for its information.
    QString Mp3FileName;
    // The constant-bitrate length of the last reading, in seconds.
    std::int64_t Mp3LengthSec = 0;

    // Fills every field of Info where the file holds MPEG audio, its size alone
    // where it holds none, and nothing where it cannot be read.
    void ReadMp3Info(const QString& FileName, Mp3Info& Info);
    // What a file without MPEG audio shows: its size alone.
    void ReadFileSize(const QString& FileName, Mp3Info& Info);

    // The length of `samples` at `rate` Hz and the average bitrate of
    // `audioBytes` over it; false where there are no samples.
    static bool CalcXingLengthBitrate(std::int64_t audioBytes, std::int64_t samples, int rate,
                                      XingInfo& Result);
};
