#include <gtest/gtest.h>

#include <QFile>
#include <array>

#include "core/ClsMain.h"
#include "core/Mp3InfoMod.h"
#include "playlist/MediaLibrary.h"
#include "support/AudioFiles.h"
#include "support/Mp3Files.h"
#include "support/MpegFrames.h"
#include "support/PlayerFixture.h"
#include "windows/Main.h"

using testsupport::Mp3Recipe;
using testsupport::PlayerFixture;

namespace {

// FF FB 90 44: MPEG 1.0 layer 3, no CRC, 128 kbps, 44.1 kHz, joint stereo,
// not copyrighted, original, no emphasis.
const QByteArray kHeader = QByteArray::fromHex("FFFB9044");

// kbit/s by bitrate index 0 to 14: MPEG-1 layers 1 to 3, then MPEG-2 and 2.5
// layer 1, and layers 2 and 3.
constexpr int kKbps[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// Hz by rate index, for version bits 0 (MPEG 2.5), 2 (MPEG 2.0) and 3 (MPEG 1.0).
constexpr int kHz[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// Bytes of the frame a header starts, without padding; 417 where the header
// names no length (free format, or no header at all).
int frameBytes(const QByteArray& header) {
    const auto byte = [&](int i) { return static_cast<unsigned char>(header[i]); };
    const int version = byte(1) >> 3 & 3, layer = 4 - (byte(1) >> 1 & 3);
    const int index = byte(2) >> 4, rate = byte(2) >> 2 & 3;
    if (byte(1) < 0xE0 || version == 1 || layer == 4 || index % 15 == 0 || rate == 3) return 417;
    const int kbps = kKbps[version == 3 ? layer - 1 : (layer == 1 ? 3 : 4)][index];
    const int hz = kHz[version][rate];
    if (layer == 1) return 12 * kbps * 1000 / hz * 4;
    return (layer == 3 && version != 3 ? 72 : 144) * kbps * 1000 / hz;
}

// Frames of one header, each followed by zeros: MPEG audio as the engine takes it.
QByteArray frames(const QByteArray& header, int count = 3) {
    return header.leftJustified(frameBytes(header), '\0').repeated(count);
}

QByteArray bigEndian(int value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// A first frame whose Xing header (at its place in a two-channel MPEG 1.0
// frame) counts `count` frames, and two frames after it.
QByteArray xingFrames(int count, const QByteArray& header = kHeader) {
    QByteArray first = frames(header, 1);
    first.replace(36, 12, "Xing" + bigEndian(1) + bigEndian(count));
    return first + frames(header, 2);
}

// An ID3v2.4 tag of `body` bytes, with a footer where asked; the body holds
// what a picture may: byte pairs that look like frame headers.
QByteArray id3v2(int body, bool footer = false) {
    QByteArray size(4, '\0');
    for (int i = 0; i < 4; ++i)
        size[i] = static_cast<char>(body >> (21 - 7 * i) & 0x7F);
    const QByteArray flags(1, footer ? '\x10' : '\0');
    QByteArray content =
        (QByteArray::fromHex("FFF28000FFFF9C44") + "picture").repeated(body / 15 + 1).left(body);
    const QByteArray version = QByteArray::fromHex("0400") + flags + size;
    return "ID3" + version + content + (footer ? "3DI" + version : QByteArray());
}

// The nine labels GetMP3Inf writes, in its order.
QStringList labels(PlayerFixture& p) {
    Main& m = p.form<Main>();
    MediaLibrary& lib = p.form<MediaLibrary>();
    return {m.labSize.Caption(),    m.labLength.Caption(),     m.labLayer.Caption(),
            m.labBitRate.Caption(), m.labFreqChan.Caption(),   lib.labCRC.Caption(),
            lib.labCopy.Caption(),  lib.labEmphasis.Caption(), lib.labOriginal.Caption()};
}

class Mp3InfoTest : public ::testing::Test {
  protected:
    PlayerFixture p;
    ClsMain controller{*p.app};
    Mp3InfoMod& reader = p.app->module<Mp3InfoMod>();

    // A file holding `head` and then zeros up to `size` bytes (sparse).
    QString file(const QByteArray& head, qint64 size, const QString& name = "media.mp3") {
        const QString path = p.program.write(name, head);
        QFile(path).resize(size);
        return path;
    }
    QStringList show(const QString& path) {
        reader.Mp3FileName = path;
        controller.GetMP3Inf();
        return labels(p);
    }
    Mp3Info read(const QString& path) {
        Mp3Info info;
        reader.ReadMp3Info(path, info);
        return info;
    }
    // A file of our own encoding: its path and its bytes.
    std::pair<QString, QByteArray> encoded(const QString& name, const Mp3Recipe& recipe) {
        const QString path = testsupport::writeMp3(p.program.file(name), recipe);
        EXPECT_FALSE(path.isEmpty());
        return {path, testsupport::readAll(path)};
    }
    // The bytes as a whole file.
    Mp3Info readBytes(const QByteArray& bytes) { return read(file(bytes, bytes.size())); }
    // The labels of the same audio with tags around it, but the size.
    QStringList showTagged(const QByteArray& before, const QByteArray& audio,
                           const QByteArray& after = {}) {
        const QByteArray whole = before + audio + after;
        return show(file(whole, whole.size(), "tagged.mp3")).mid(1);
    }
};

TEST_F(Mp3InfoTest, ConstantBitrateFileShowsItsHeaderAndLength) {
    EXPECT_EQ(show(file(frames(kHeader), 4000000)),
              QStringList({"4000000 Bytes", "250 Sec", "MPEG 1.0 layer 3", "128 Kbps",
                           "44100 Hz  Joint Stereo", "No", " No", " None", " Yes"}));
}

TEST_F(Mp3InfoTest, LabelsAreWrittenInTheirOrder) {
    QStringList order;
    Main& m = p.form<Main>();
    MediaLibrary& lib = p.form<MediaLibrary>();
    for (ui::Label* l : {&m.labSize, &m.labLength, &m.labLayer, &m.labBitRate, &m.labFreqChan,
                         &lib.labCRC, &lib.labCopy, &lib.labEmphasis, &lib.labOriginal})
        l->Change.connect([&order, l] { order << l->Name(); });
    show(file(frames(kHeader), 4000000));
    EXPECT_EQ(order, QStringList({"labSize", "labLength", "labLayer", "labBitRate", "labFreqChan",
                                  "labCRC", "labCopy", "labEmphasis", "labOriginal"}));
}

// 1152 samples a frame at 44.1 kHz; the average over the bytes after the Xing frame.
TEST_F(Mp3InfoTest, XingFrameCountGivesLengthAndAverageBitrate) {
    const QStringList tenThousand = show(file(xingFrames(10000), 4000000));
    EXPECT_EQ(tenThousand[1], "261 Sec");
    EXPECT_EQ(tenThousand[3], "122 Kbps");
    for (auto [count, shown] : {std::pair{58, "1 Sec"}, {96, "2 Sec"}, {57, "1 Sec"}})
        EXPECT_EQ(show(file(xingFrames(count), (count + 1) * 417))[1], shown) << count;
}

// No count, or one the audio cannot hold even in frames of the lowest bitrate,
// or outgrows at the highest (another file joined after it): the header's
// bitrate over the audio's bytes.
TEST_F(Mp3InfoTest, XingCountTheAudioCannotHoldGivesTheHeadersLength) {
    for (int count : {0, 38458, 0x01000000 + 96, 0x7FFFFFFF, 3800}) {
        const QStringList shown = show(file(xingFrames(count), 4000000));
        EXPECT_EQ(shown.mid(0, 4),
                  QStringList({"4000000 Bytes", "250 Sec", "MPEG 1.0 layer 3", "128 Kbps"}))
            << count;
        EXPECT_EQ(shown[4], "44100 Hz  Joint Stereo");
    }
    EXPECT_EQ(read(file(xingFrames(38457), 4000000)).Length, "1004");
    // A Xing frame in a file cut after it.
    const QByteArray cut = xingFrames(10000).left(frameBytes(kHeader));
    EXPECT_EQ(show(file(cut, cut.size())).mid(0, 4),
              QStringList({"417 Bytes", "0 Sec", "MPEG 1.0 layer 3", "128 Kbps"}));
}

TEST_F(Mp3InfoTest, LargeFilesKeepTheirLengthWithout32BitOverflow) {
    // Without a Xing header any size works.
    const Mp3Info big = read(file(frames(kHeader), 3000000000LL));
    EXPECT_EQ(big.FileSize, "3000000000");
    EXPECT_EQ(big.Length, "187500");
    // With one too: 1 GiB of 128 kbit/s frames.
    const Mp3Info gib = read(file(xingFrames(2568757), 1LL << 30));
    EXPECT_EQ(gib.Length, "67102");
    EXPECT_EQ(gib.Bitrate, "128");
    EXPECT_EQ(gib.FileSize, "1073741824");
    for (qint64 size : {268435455, 268435456})
        EXPECT_EQ(read(file(xingFrames(700000), size)).Length, "18285") << size;
}

// Junk before the frames, as a cut or a wrapper leaves it, up to the engine's reach.
TEST_F(Mp3InfoTest, FramesAreFoundAfterJunkWithinTheEnginesReach) {
    const QByteArray junk = QByteArray("junk").repeated(20000);
    EXPECT_EQ(readBytes(junk.left(4092) + frames(kHeader)).Bitrate, "128");
    EXPECT_EQ(readBytes(junk.left(65536) + frames(kHeader)).Bitrate, "128");
    EXPECT_EQ(show(file(junk.left(65537) + frames(kHeader), 100000)),
              QStringList({"100000 Bytes", " Sec", " ", " Kbps", " ", "", "", "", ""}));
}

// Two frames and a tag, or the file's end, is a run; one frame and more data is not.
TEST_F(Mp3InfoTest, OneHeaderWithoutFramesAfterItIsNoAudio) {
    const QStringList sizeOnly = {"4000000 Bytes", " Sec", " ", " Kbps", " ", "", "", "", ""};
    EXPECT_EQ(show(file(kHeader, 4000000)), sizeOnly);
    EXPECT_EQ(show(file(frames(kHeader, 1), 4000000)), sizeOnly);
    EXPECT_EQ(readBytes(frames(kHeader, 2) + "TAG" + QByteArray(125, ' ')).Length, "0");
    EXPECT_EQ(readBytes(frames(kHeader, 1)).Version, "MPEG 1.0");
}

TEST_F(Mp3InfoTest, OnlyTheAcceptedSecondBytesMakeAHeader) {
    for (int second : {0x00, 0x7F, 0xE1, 0xEB, 0xEF, 0xF0, 0xF1, 0xF8, 0xF9}) {
        QByteArray head = kHeader;
        head[1] = static_cast<char>(second);
        const Mp3Info info = read(file(frames(head), 100000));
        EXPECT_EQ(info.Version, "") << second;
        EXPECT_EQ(info.FileSize, "100000");
    }
    // The scan goes on past a rejected pair to the next one.
    const QByteArray mpeg2 = QByteArray::fromHex("FFF31000");
    EXPECT_EQ(read(file("\xFF\xF8" + frames(mpeg2), 100000)).Version, "MPEG 2.0");
}

// A picture in a tag holds byte pairs that look like frame headers.
TEST_F(Mp3InfoTest, PairsInsideATagAreNoFrames) {
    const Mp3Info info = readBytes(id3v2(5000) + frames(kHeader));
    EXPECT_EQ(info.Version, "MPEG 1.0");
    EXPECT_EQ(info.Crc, "No");
    EXPECT_EQ(info.Bitrate, "128");
}

TEST_F(Mp3InfoTest, VersionLayerAndRateComeFromTheSecondAndThirdBytes) {
    struct Case {
        const char* hex;
        const char* version;
        const char* layer;
        const char* crc;
        const char* frequency;
    };
    const Case cases[] = {
        {"FFFB9000", "MPEG 1.0", "layer 3", "No", "44100 Hz"},
        {"FFFA9400", "MPEG 1.0", "layer 3", "Yes", "48000 Hz"},
        {"FFFD9800", "MPEG 1.0", "layer 2", "No", "32000 Hz"},
        {"FFFF9800", "MPEG 1.0", "layer 1", "No", "32000 Hz"},
        {"FFF39000", "MPEG 2.0", "layer 3", "No", "22050 Hz"},
        {"FFF49400", "MPEG 2.0", "layer 2", "Yes", "24000 Hz"},
        {"FFF79800", "MPEG 2.0", "layer 1", "No", "16000 Hz"},
        {"FFF29800", "MPEG 2.0", "layer 3", "Yes", "16000 Hz"},
        {"FFE39000", "MPEG 2.5", "layer 3", "No", "11025 Hz"},
        {"FFE29400", "MPEG 2.5", "layer 3", "Yes", "12000 Hz"},
        {"FFE59800", "MPEG 2.5", "layer 2", "No", "8000 Hz"},
    };
    for (const Case& c : cases) {
        const Mp3Info info = readBytes(frames(QByteArray::fromHex(c.hex)));
        EXPECT_EQ(info.Version, c.version) << c.hex;
        EXPECT_EQ(info.Layer, c.layer) << c.hex;
        EXPECT_EQ(info.Crc, c.crc) << c.hex;
        EXPECT_EQ(info.Frequency, c.frequency) << c.hex;
    }
    // Rate index 3 names no rate.
    EXPECT_EQ(readBytes(frames(QByteArray::fromHex("FFF29C00"))).Version, "");
}

TEST_F(Mp3InfoTest, BitrateOfEveryLayerComesFromItsTable) {
    // By second header byte: MPEG-1 layers 3, 2, 1, then MPEG-2 layers 3, 2, 1
    // and MPEG 2.5 layer 3. Index 15 names no bitrate: no frame.
    const std::pair<const char*, std::array<int, 15>> tables[] = {
        {"FB", {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {"FD", {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}},
        {"FF", {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},
        {"F3", {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
        {"F5", {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
        {"F7", {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}},
        {"E3", {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    for (const auto& [second, kbps] : tables) {
        for (int k = 1; k < 16; ++k) {
            const QByteArray head =
                QByteArray::fromHex(QByteArray("FF") + second) + static_cast<char>(k << 4) + '\0';
            EXPECT_EQ(readBytes(frames(head)).Bitrate, k < 15 ? QString::number(kbps[k]) : "")
                << second << k;
        }
    }
    // 20 seconds of layer II at 192 kbit/s.
    EXPECT_EQ(read(file(frames(QByteArray::fromHex("FFFDA400")), 480000)).Length, "20");
}

// Free format: the next header tells the frame's length, which gives the bitrate.
TEST_F(Mp3InfoTest, FreeFormatBitrateComesFromTheFrameLength) {
    // 209 bytes of 576 samples at 22.05 kHz.
    const Mp3Info info =
        read(file(QByteArray::fromHex("FFF30044").leftJustified(209, '\0').repeated(3), 80000));
    EXPECT_EQ(info.Bitrate, "64");
    EXPECT_EQ(info.Frequency, "22050 Hz");
    EXPECT_EQ(info.Length, "10");
    EXPECT_EQ(info.ChannelMode, " Joint Stereo");
    EXPECT_EQ(info.FileSize, "80000");
}

TEST_F(Mp3InfoTest, FourthByteGivesModeCopyrightOriginalAndEmphasis) {
    const char* modes[] = {" Stereo", " Joint Stereo", " 2 Channel", " Mono"};
    const char* emphases[] = {" None", " 50/15 microsec", " invalid", " CITT j. 17"};
    for (int b3 = 0; b3 < 256; b3 += 5) {
        const Mp3Info info =
            readBytes(frames(QByteArray::fromHex("FFFB90") + static_cast<char>(b3)));
        EXPECT_EQ(info.ChannelMode, modes[b3 >> 6]);
        EXPECT_EQ(info.Copyright, (b3 & 8) ? " Yes" : " No");
        EXPECT_EQ(info.Original, (b3 & 4) ? " Yes" : " No");
        EXPECT_EQ(info.Emphasis, emphases[b3 & 3]);
    }
}

TEST_F(Mp3InfoTest, FileWithoutHeaderShowsOnlyItsSize) {
    QByteArray video(3000, 'v');
    video.replace(100, 2, QByteArray::fromHex("FFE0"));
    EXPECT_EQ(show(file(video, 3000)),
              QStringList({"3000 Bytes", " Sec", " ", " Kbps", " ", "", "", "", ""}));
    EXPECT_EQ(show(file({}, 0, "empty.mp3"))[0], "0 Bytes");
}

TEST_F(Mp3InfoTest, OnlyMpegAudioFilesAreSearchedForAHeader) {
    const QStringList sizeOnly = {"4000000 Bytes", " Sec", " ", " Kbps", " ", "", "", "", ""};
    for (const char* name : {"song.ogg", "sound.wav", "clip.mpg", "clip.mpeg", "a.mp3 ", "mp3"})
        EXPECT_EQ(show(file(frames(kHeader), 4000000, name)), sizeOnly) << name;
    for (const char* name : {"song.MP3", "b.mp2", "c.Mp1"})
        EXPECT_EQ(show(file(frames(kHeader), 4000000, name))[2], "MPEG 1.0 layer 3") << name;
}

TEST_F(Mp3InfoTest, UnreadableFileFillsNothing) {
    for (const QString& path : {p.program.file("missing.mp3"), p.program.file("missing.ogg"),
                                p.program.path(), QString()}) {
        EXPECT_EQ(show(path), QStringList({" Bytes", " Sec", " ", " Kbps", " ", "", "", "", ""}))
            << path.toStdString();
    }
}

// The header's fourth byte lies past the end of the file: no frame.
TEST_F(Mp3InfoTest, HeaderCutShortIsNoFrame) {
    const Mp3Info info = read(file(QByteArray::fromHex("00FFFB90"), 4));
    EXPECT_EQ(info.Bitrate, "");
    EXPECT_EQ(info.ChannelMode, "");
    EXPECT_EQ(info.Length, "");
    EXPECT_EQ(info.FileSize, "4");
}

// Files of our own making, read as the labels read them: their Info header's
// frame count gives the length, the average over it the bitrate.
TEST_F(Mp3InfoTest, EncodedConstantBitrateFiles) {
    struct Case {
        double level;
        int sampleRate;
        const char* bitrate;
        const char* frequency;
    };
    for (const Case& c :
         {Case{0.0, 44100, "320", "44100 Hz"}, Case{0.5, 44100, "160", "44100 Hz"},
          Case{1.0, 44100, "32", "44100 Hz"}, Case{0.3, 48000, "224", "48000 Hz"}}) {
        const auto [path, bytes] =
            encoded("cbr.mp3", Mp3Recipe{c.sampleRate, 2, 2.0, c.level, false});
        const Mp3Info info = read(path);
        EXPECT_EQ(info.Version, "MPEG 1.0");
        EXPECT_EQ(info.Layer, "layer 3");
        EXPECT_EQ(info.Bitrate, c.bitrate);
        EXPECT_EQ(info.Frequency, c.frequency);
        EXPECT_EQ(info.Length, "2");
        EXPECT_EQ(info.FileSize, QString::number(bytes.size()));
    }
}

TEST_F(Mp3InfoTest, EncodedVariableBitrateFileUsesItsXingCount) {
    const auto [path, bytes] = encoded("vbr.mp3", Mp3Recipe{44100, 2, 10.0, 0.5, true});
    ASSERT_EQ(bytes.mid(36, 4), "Xing");
    const qint64 frames =
        static_cast<unsigned char>(bytes[44]) << 24 | static_cast<unsigned char>(bytes[45]) << 16 |
        static_cast<unsigned char>(bytes[46]) << 8 | static_cast<unsigned char>(bytes[47]);
    const double seconds = frames * 1152 / 44100.0;
    const Mp3Info info = read(path);
    EXPECT_EQ(info.Length, QString::number(static_cast<int>(seconds)));
    EXPECT_EQ(info.Length, "10");
    EXPECT_NEAR(info.Bitrate.toInt(), bytes.size() * 8 / seconds / 1000, 1);
}

// Single-channel MPEG 2.0 frames carry their Xing header 13 bytes in.
TEST_F(Mp3InfoTest, XingHeaderOfASingleChannelMpeg2FileIsRead) {
    const auto [path, bytes] = encoded("mono.mp3", Mp3Recipe{22050, 1, 2.0, 0.5, true});
    ASSERT_EQ(bytes.mid(13, 4), "Xing");
    const Mp3Info info = read(path);
    EXPECT_EQ(info.Version, "MPEG 2.0");
    EXPECT_EQ(info.Frequency, "22050 Hz");
    EXPECT_EQ(info.ChannelMode, " Mono");
    EXPECT_EQ(info.Length, "2");
}

// Xing frames 21 bytes in (single-channel MPEG 1.0), and at 48 kHz, where
// frames are shorter than at 44.1 kHz.
// A broken download keeps the count written for the whole file: the length is
// that of the frames still there, as the time display counts them.
TEST_F(Mp3InfoTest, AFileCutShortShowsTheLengthItHolds) {
    for (bool variable : {true, false}) {
        const QByteArray whole =
            encoded("10s.mp3", Mp3Recipe{44100, 2, 10.0, 0.5, variable}).second;
        EXPECT_NEAR(readBytes(whole.left(whole.size() / 2)).Length.toInt(), 5, 1) << variable;
    }
}

TEST_F(Mp3InfoTest, XingLengthsOfMonoAnd48kHzFiles) {
    EXPECT_EQ(read(encoded("mono.mp3", Mp3Recipe{44100, 1, 20.0, 0.5, true}).first).Length, "20");
    EXPECT_EQ(read(encoded("48k.mp3", Mp3Recipe{48000, 2, 30.0, 0.5, true}).first).Length, "30");
}

TEST_F(Mp3InfoTest, Mpeg25FilesShowTheirVersionAndRate) {
    for (int rate : {8000, 11025, 12000}) {
        const Mp3Info info = read(encoded("low.mp3", Mp3Recipe{rate, 1, 3.0, 0.5, false}).first);
        EXPECT_EQ(info.Version, "MPEG 2.5") << rate;
        EXPECT_EQ(info.Layer, "layer 3");
        EXPECT_EQ(info.Frequency, QString("%1 Hz").arg(rate));
        EXPECT_EQ(info.Length, "3");
    }
}

TEST_F(Mp3InfoTest, OggFileNamedMp3ShowsItsSizeAlone) {
    const QString path =
        testsupport::writeTone(p.program.file("song.mp3"), testsupport::kOgg, {44100, 2, 3.0});
    EXPECT_EQ(show(path).mid(1), QStringList({" Sec", " ", " Kbps", " ", "", "", "", ""}));
}

// A small text tag and an ID3v1 tag; a large picture; two tags in a row with
// zeros after them; a tag with a footer and an APE tag at the end.
TEST_F(Mp3InfoTest, TagsAroundTheAudioChangeOnlyTheSize) {
    const QByteArray id3v1 = "TAG" + QByteArray(125, 'x');
    // 1000 bytes of items and a footer, whose size counts both.
    const QByteArray apeTag = QByteArray(1000, 'a') + "APETAGEX" + QByteArray::fromHex("D0070000") +
                              QByteArray::fromHex("08040000") + QByteArray(16, '\0');
    const QByteArray constant =
        testsupport::mpegFrames({testsupport::MpegRun{44100, 2, 64, 766, 3}});
    const QByteArray variable = encoded("vbr.mp3", Mp3Recipe{44100, 2, 10.0, 0.5, true}).second;
    for (const QByteArray& audio : {constant, variable}) {
        const QStringList bare = showTagged({}, audio);
        EXPECT_EQ(showTagged(id3v2(40), audio, id3v1), bare);
        EXPECT_EQ(showTagged(id3v2(300000), audio), bare);
        EXPECT_EQ(showTagged(id3v2(100) + id3v2(3000) + QByteArray(2048, '\0'), audio), bare);
        EXPECT_EQ(showTagged(id3v2(500, true), audio, apeTag + id3v1), bare);
    }
    EXPECT_EQ(showTagged({}, constant)[0], "19 Sec");
}

}  // namespace
