#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/audio/BufferedFile.h"

namespace audio {

// The first frame of a file's MPEG audio: where it starts, its 32-bit header and
// its length in bytes (a free-format frame's too).
struct FirstFrame {
    std::int64_t at = 0;
    unsigned long header = 0;
    std::size_t bytes = 0;
};

// Where a file's MPEG audio starts, by its first bytes: consecutive frames whose
// headers agree start at its beginning, after its ID3v2 tags, or after a little
// junk there; nothing where the file is no MPEG audio. What it reads is bounded,
// whatever the file's size; the file is left at its start.
std::optional<FirstFrame> firstMpegFrame(BufferedFile& file);
// Whether the file is MPEG audio: whether it has a first frame.
bool startsWithMpegFrames(BufferedFile& file);

// Where the next frames start (consecutive, their headers agreeing) at or after
// `from` and at most `reach` bytes past it: the end of a damaged stretch. -1 where
// none do. The file is left anywhere.
std::int64_t nextMpegFrames(BufferedFile& file, std::int64_t from, std::int64_t reach);

// kbit/s of a frame header's bitrate index (0, free format, and 15 give 0), by
// the standard's table for the version and layer (1 to 3).
int bitrateKbps(bool mpeg1, int layer, int index);
// Hz of a frame header's sample rate (MPEG-1, 2 or 2.5); 0 where it names none.
int sampleRateHz(unsigned long header);
// Bytes of a frame of the header's version, layer and rate at a bitrate index,
// without padding; the header must name a rate.
std::size_t frameBytesAt(unsigned long header, int index);

}  // namespace audio
