#include "core/Mp3InfoMod.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/BufferedFile.h"
#include "platform/audio/MpegInfoFrame.h"
#include "platform/audio/MpegProbe.h"
#include "platform/files/Files.h"
#include "shared/NumberText.h"

namespace {

const std::array<const char*, 4> kChannelModes = {" Stereo", " Joint Stereo", " 2 Channel",
                                                  " Mono"};
const std::array<const char*, 4> kEmphases = {" None", " 50/15 microsec", " invalid",
                                              " CITT j. 17"};
// By the header's version bits; 1 is reserved, and the probe takes no such frame.
const std::array<const char*, 4> kVersions = {"MPEG 2.5", "", "MPEG 2.0", "MPEG 1.0"};

constexpr std::int64_t kId3v1Bytes = 128;
constexpr std::int64_t kApeFooterBytes = 32;

// A frame header's fields.
class Header {
  public:
    explicit Header(unsigned long word) : word_(word) {}

    int versionBits() const { return static_cast<int>(word_ >> 19 & 3); }
    bool mpeg1() const { return versionBits() == 3; }
    int layer() const { return 4 - static_cast<int>(word_ >> 17 & 3); }
    bool crc() const { return (word_ >> 16 & 1) == 0; }
    int bitrateIndex() const { return static_cast<int>(word_ >> 12 & 15); }
    int hz() const { return audio::sampleRateHz(word_); }
    int channelMode() const { return static_cast<int>(word_ >> 6 & 3); }
    bool copyright() const { return (word_ >> 3 & 1) != 0; }
    bool original() const { return (word_ >> 2 & 1) != 0; }
    int emphasis() const { return static_cast<int>(word_ & 3); }
    int samples() const { return layer() == 1 ? 384 : layer() == 3 && !mpeg1() ? 576 : 1152; }
    int kbpsAt(int index) const { return audio::bitrateKbps(mpeg1(), layer(), index); }

  private:
    unsigned long word_;
};

// The first frame's bitrate: a free-format frame's from its length.
int kbpsOf(const Header& header, std::size_t frameBytes) {
    if (header.bitrateIndex() != 0) return header.kbpsAt(header.bitrateIndex());
    const double bitsPerSample = static_cast<double>(frameBytes) * 8 / header.samples();
    return static_cast<int>(std::lround(bitsPerSample * header.hz() / 1000));
}

// Whether `frames` frames can hold `bytes` bytes of audio: not more than fit in
// frames of the lowest bitrate, nor fewer than fill them at the highest (a file
// joined to another after its count was written). A free-format frame may be
// longer than the table's.
bool countFits(unsigned long header, std::size_t firstBytes, std::int64_t frames,
               std::int64_t bytes) {
    const auto longest =
        static_cast<std::int64_t>(std::max(audio::frameBytesAt(header, 14), firstBytes) + 4);
    const auto shortest = static_cast<std::int64_t>(audio::frameBytesAt(header, 1));
    return frames > 0 && frames <= bytes / shortest && frames * longest >= bytes;
}

bool readAt(audio::BufferedFile& file, std::int64_t at, std::span<unsigned char> to) {
    return at >= 0 && file.seek(at, SEEK_SET) == at && file.read(to.data(), to.size()) == to.size();
}

bool startsWith(std::span<const unsigned char> bytes, std::string_view text) {
    return bytes.size() >= text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin(),
                      [](char c, unsigned char b) { return static_cast<unsigned char>(c) == b; });
}

std::uint32_t littleEndian(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

// Where the audio ends: before an ID3v1 tag and an APE tag at the file's end.
// Neither reaches before `start`, where the audio begins.
std::int64_t audioEnd(audio::BufferedFile& file, std::int64_t start, std::int64_t size) {
    std::int64_t end = size;
    std::array<unsigned char, 3> id3v1{};
    if (end - kId3v1Bytes >= start && readAt(file, end - kId3v1Bytes, id3v1) &&
        startsWith(id3v1, "TAG"))
        end -= kId3v1Bytes;
    std::array<unsigned char, kApeFooterBytes> footer{};
    if (end - kApeFooterBytes < start || !readAt(file, end - kApeFooterBytes, footer) ||
        !startsWith(footer, "APETAGEX"))
        return end;
    // The size counts the footer, not the header that the flags announce.
    const bool hasHeader = (littleEndian(&footer[20]) & 0x80000000u) != 0;
    const std::int64_t ape = littleEndian(&footer[12]) + (hasHeader ? kApeFooterBytes : 0);
    return ape <= end - start ? end - ape : end;
}

// The frames of a count still in a file cut short (a broken download): their
// share of the bytes the count was written for. A frame or so less is the
// count's own rounding.
std::int64_t framesLeft(const audio::InfoFrame& info, std::int64_t audioBytes, std::int64_t slack) {
    if (info.bytes <= 0 || info.bytes - audioBytes <= slack) return info.frames;
    return static_cast<std::int64_t>(static_cast<double>(info.frames) * audioBytes / info.bytes);
}

// The frame count of a Xing, Info or VBRI header in the first frame, where it
// fits this file's audio; nothing otherwise.
std::optional<std::int64_t> countedFrames(audio::BufferedFile& file, const audio::FirstFrame& first,
                                          std::int64_t countedBytes) {
    // The probe found the whole frame in the file.
    std::vector<unsigned char> frame(first.bytes);
    if (frame.size() < 4 || !readAt(file, first.at, frame)) return std::nullopt;
    const unsigned char* body = frame.data() + 4;
    audio::InfoFrame info = audio::readInfoFrame(first.header, body, frame.size() - 4);
    if (!info.present) info = audio::readVbriFrame(first.header, body, frame.size() - 4);
    const std::int64_t frames = framesLeft(info, countedBytes + first.bytes, 2 * first.bytes);
    if (!countFits(first.header, first.bytes, frames, countedBytes)) return std::nullopt;
    return frames;
}

// What the header itself says.
void readHeader(const Header& header, Mp3Info& info) {
    info.Crc = header.crc() ? "Yes" : "No";
    info.Version = kVersions[header.versionBits()];
    info.Layer = "layer " + shared::formatInt(header.layer());
    info.Frequency = shared::formatInt(header.hz()) + " Hz";
    info.Copyright = header.copyright() ? " Yes" : " No";
    info.Original = header.original() ? " Yes" : " No";
    info.Emphasis = kEmphases[header.emphasis()];
    info.ChannelMode = kChannelModes[header.channelMode()];
}

// The length and bitrate: from the first frame's frame count where it holds
// one, else from the header's bitrate over the audio's bytes, the length then
// being the constant-bitrate one, which is given back.
std::int64_t readLength(audio::BufferedFile& file, const audio::FirstFrame& first,
                        std::int64_t size, Mp3Info& info) {
    const Header header(first.header);
    const std::int64_t audioBytes = audioEnd(file, first.at, size) - first.at;
    const int kbps = kbpsOf(header, first.bytes);
    const std::int64_t constantSec = kbps > 0 ? audioBytes / (std::int64_t{kbps} * 125) : 0;
    info.Bitrate = shared::formatInt(kbps);
    info.Length = shared::formatInt(constantSec);
    XingInfo counted;
    // The frames counted are those after the one that counts them.
    const std::int64_t countedBytes = audioBytes - static_cast<std::int64_t>(first.bytes);
    if (const std::optional<std::int64_t> frames = countedFrames(file, first, countedBytes);
        frames && Mp3InfoMod::CalcXingLengthBitrate(countedBytes, *frames * header.samples(),
                                                    header.hz(), counted)) {
        info.Bitrate = counted.Bitrate;
        info.Length = counted.Length;
    }
    return constantSec;
}

}  // namespace

void Mp3InfoMod::ReadMp3Info(const QString& FileName, Mp3Info& Info) {
    // Never a folder, pipe or device: a stray path must not block the reading.
    if (!QFileInfo(FileName).isFile()) return;
    audio::BufferedFile file(QFile::encodeName(FileName).toStdString());
    const std::int64_t size = file.isOpen() ? file.length() : -1;
    if (size < 0) return;
    if (const std::optional<audio::FirstFrame> first = audio::firstMpegFrame(file)) {
        readHeader(Header(first->header), Info);
        Mp3LengthSec = readLength(file, *first, size, Info);
    }
    Info.FileSize = shared::formatInt(size);
}

void Mp3InfoMod::ReadFileSize(const QString& FileName, Mp3Info& Info) {
    QFile file(FileName);
    if (files::openRegularFile(file, QIODevice::ReadOnly))
        Info.FileSize = shared::formatInt(file.size());
}

bool Mp3InfoMod::CalcXingLengthBitrate(std::int64_t audioBytes, std::int64_t samples, int rate,
                                       XingInfo& Result) {
    if (samples <= 0 || rate <= 0) return false;
    const double seconds = static_cast<double>(samples) / rate;
    Result.Length = shared::formatInt(samples / rate);
    Result.Bitrate = shared::formatInt(std::llround(audioBytes * 8.0 / seconds / 1000));
    return true;
}
