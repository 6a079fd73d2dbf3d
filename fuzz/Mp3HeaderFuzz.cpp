// Arbitrary bytes through the MPEG header reader, as a real file: it shows the
// file's size, and either every field or none but the size.
#include <cstdint>
#include <cstdlib>

#include "core/Mp3InfoMod.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Mp3InfoMod reader;
    Mp3Info info;
    reader.ReadMp3Info(writeScratch(bytes), info);
    if (info.FileSize != QString::number(size)) std::abort();
    const bool header = !info.Version.isEmpty();
    for (const QString* field :
         {&info.Bitrate, &info.ChannelMode, &info.Copyright, &info.Crc, &info.Emphasis,
          &info.Frequency, &info.Layer, &info.Length, &info.Original})
        if (field->isEmpty() == header) std::abort();
    return 0;
}
