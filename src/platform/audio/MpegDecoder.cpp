#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/audio/BufferedFile.h"
#include "platform/audio/ConvertingDecoder.h"
#include "platform/audio/MpegInfoFrame.h"
#include "platform/audio/MpegProbe.h"
#include "platform/audio/SoundFiles.h"

namespace audio {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// From `at` on (where the library reads), the file's bytes lie `shift` further on.
struct Splice {
    std::int64_t at = 0;
    std::int64_t shift = 0;
};

// How far past a damaged stretch (a bad sector, a broken download, junk between
// two joined files) the next frames are looked for.
constexpr std::int64_t kResyncReach = 16 << 20;

// The file as the library reads it: where it lost sync, the frames after the
// damage follow the header it refused. Every reader of a file that passed the
// same damage gives the same frame positions, so one reader's index serves
// another.
class SplicedFile {
  public:
    explicit SplicedFile(const std::string& utf8Path) : file_(utf8Path) {}

    BufferedFile& file() { return file_; }
    const std::vector<Splice>& splices() const { return splices_; }
    // What a reader that walked further found.
    void adopt(const std::vector<Splice>& splices) { splices_ = splices; }

    std::size_t read(void* to, std::size_t bytes) {
        auto* out = static_cast<unsigned char*>(to);
        std::size_t done = 0;
        while (done < bytes) {
            const auto next = nextSplice();
            std::size_t want = bytes - done;
            if (next != splices_.end())
                want = std::min(want, static_cast<std::size_t>(next->at - at_));
            const std::int64_t real = at_ + shiftBefore(next);
            if (real != real_ && file_.seek(real, SEEK_SET) != real) break;
            const std::size_t got = file_.read(out + done, want);
            done += got;
            at_ += static_cast<std::int64_t>(got);
            real_ = real + static_cast<std::int64_t>(got);
            if (got < want) break;
        }
        return done;
    }

    off_t seek(off_t offset, int whence) {
        const std::int64_t base = whence == SEEK_CUR   ? at_
                                  : whence == SEEK_END ? file_.length() - lastShift()
                                                       : 0;
        if (base < 0 || base + offset < 0) return -1;
        at_ = base + offset;
        return static_cast<off_t>(at_);
    }

    // The library refused the header it read last: the frames after it are
    // looked for at most `reach` bytes on. Whether there are any.
    bool passDamage(std::int64_t reach) {
        const auto next = nextSplice();
        if (next != splices_.begin() && std::prev(next)->at == at_) return true;
        const std::int64_t from = at_ - 4 + shiftBefore(next) + 1;
        const std::int64_t found = nextMpegFrames(file_, from, reach);
        real_ = -1;
        if (found < 0) return false;
        splices_.insert(next, {at_, found - at_});
        return true;
    }

    static SplicedFile& of(void* self) { return *static_cast<SplicedFile*>(self); }

  private:
    std::vector<Splice>::iterator nextSplice() {
        return std::upper_bound(splices_.begin(), splices_.end(), at_,
                                [](std::int64_t at, const Splice& s) { return at < s.at; });
    }
    std::int64_t shiftBefore(std::vector<Splice>::iterator next) const {
        return next == splices_.begin() ? 0 : std::prev(next)->shift;
    }
    std::int64_t lastShift() const { return splices_.empty() ? 0 : splices_.back().shift; }

    BufferedFile file_;
    std::vector<Splice> splices_;  // by `at`
    std::int64_t at_ = 0;          // where the library reads
    std::int64_t real_ = -1;       // where the file is, -1 where unknown
};

// The library's reader on our file.
struct MpegIo {
    static mpg123_ssize_t read(void* self, void* to, std::size_t bytes) {
        return static_cast<mpg123_ssize_t>(SplicedFile::of(self).read(to, bytes));
    }
    static off_t seek(void* self, off_t offset, int whence) {
        return SplicedFile::of(self).seek(offset, whence);
    }
};

// Whether the library stopped at a header it refused. It is told not to resync
// itself: through damage it takes the first bytes that could be a header, and
// plays them as a frame.
bool lostSync(mpg123_handle* handle, int result) {
    return result == MPG123_ERR && mpg123_errcode(handle) == MPG123_OUT_OF_SYNC;
}

// Frames decoded and dropped before a seek's target, so that the bit reservoir
// of layer III is full again there: with fewer, the first frames after a seek
// came out silent or wrong.
constexpr long kPreframes = 16;

// Quiet (nothing on the terminal), float output at the file's own rate and
// channels. The Xing/Info frame is left to us (readInfoFrame): the library's own
// gapless cutting rests on the header's frame count even where the file holds
// other than it claims.
Handle newHandle() {
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) return nullptr;
    Handle handle(mpg123_new(nullptr, nullptr));
    if (!handle) return nullptr;
    mpg123_param(handle.get(), MPG123_FLAGS,
                 MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_IGNORE_INFOFRAME | MPG123_NO_RESYNC, 0);
    mpg123_param(handle.get(), MPG123_PREFRAMES, kPreframes, 0);
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    return handle;
}

AudioFormat formatOf(mpg123_handle* handle) {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) return {};
    return {static_cast<int>(rate), channels};
}

// The frame last walked: its 32-bit header and the bytes after it.
struct FrameData {
    unsigned long header = 0;
    unsigned char* body = nullptr;
    std::size_t bytes = 0;
};

FrameData frameOf(mpg123_handle* handle) {
    FrameData frame;
    if (mpg123_framedata(handle, &frame.header, &frame.body, &frame.bytes) != MPG123_OK) return {};
    return frame;
}

InfoFrame infoOf(const FrameData& frame) {
    if (!frame.body) return {};
    return readInfoFrame(frame.header, frame.body, frame.bytes);
}

bool freeFormat(unsigned long header) {
    return (header >> 12 & 0xF) == 0;
}

// Free-format frames libmpg123 decodes as loud noise: an MPEG-1 layer II frame
// at 44.1 or 32 kHz, read by the shorter bit allocation table of 48 kHz, and a
// padded layer I frame, whose padding it takes for a byte where it is a
// four-byte slot, so that it reads the next frame out of place.
bool decodedAsNoise(unsigned long header) {
    const unsigned long layer = 4 - (header >> 17 & 3);
    const bool mpeg1 = (header >> 19 & 3) == 3;
    const bool at48kHz = (header >> 10 & 3) == 1;
    const bool padded = (header >> 9 & 1) != 0;
    return freeFormat(header) && ((layer == 2 && mpeg1 && !at48kHz) || (layer == 1 && padded));
}

// The file's frames: where the format changes, and the samples at its start and
// end that are not the encoder's input.
struct Walk {
    std::vector<Segment> segments;
    std::uint64_t skip = 0;  // the info frame, the encoder's and the decoder's delay
    std::uint64_t cut = 0;   // the encoder's padding, where the info frame is confirmed
    bool whole = false;      // the walk reached the end of the file
};

// Bytes of frames walked while a file is opened: some milliseconds, the whole of
// most files. The rest of a longer one is walked on a thread of its own.
constexpr off_t kOpeningWalkBytes = 8 << 20;
constexpr off_t kNoLimit = std::numeric_limits<off_t>::max();

// The frames without a bitrate since the last with one.
struct FreeRun {
    std::int64_t frames = 0;
    std::uint64_t samples = 0;
};

// Takes the last `samples` off the segments; those left empty go.
void dropLast(std::vector<Segment>& segments, std::uint64_t samples) {
    while (!segments.empty() && samples >= segments.back().frames) {
        samples -= segments.back().frames;
        segments.pop_back();
    }
    if (!segments.empty()) segments.back().frames -= samples;
}

// The next frame, past damage within `reach` bytes.
int nextFrame(mpg123_handle* handle, SplicedFile& file, off_t reach) {
    int result = mpg123_framebyframe_next(handle);
    while (lostSync(handle, result) && file.passDamage(reach))
        result = mpg123_framebyframe_next(handle);
    return result;
}

// Walks the frames' headers (nothing is decoded) up to `limit` bytes past the
// first frame, and notes where the format changes. The tags before it do not
// count: a large cover picture would leave the walk the info frame alone, and no
// length. An info header's padding counts only when the walk found exactly the
// frames it claims: a cut or joined file keeps its last samples. Damage is
// passed over. A frame in a format not played ends the file, and one that would
// decode as noise ends it before the run of free-format frames it is in; where
// no frame is left, the walk fails.
Walk walkFrames(mpg123_handle* handle, SplicedFile& file, off_t limit,
                const std::stop_token& stop) {
    Walk walk;
    InfoFrame info;
    FreeRun freeRun;
    off_t first = 0;
    std::int64_t frames = 0;
    for (;; ++frames) {
        const off_t walked = mpg123_framepos(handle) - first;
        if (walked > limit || stop.stop_requested()) return walk;
        // The frames after damage beyond `limit` are left to a longer walk.
        const off_t reach = std::min<off_t>(kResyncReach, limit - std::max<off_t>(walked, 0));
        const int result = nextFrame(handle, file, reach);
        if (lostSync(handle, result) && reach < kResyncReach) return walk;
        if (result == MPG123_NEW_FORMAT) {
            const AudioFormat format = formatOf(handle);
            if (!supportedFormat(format.rate, format.channels)) break;
            if (walk.segments.empty() || walk.segments.back().format != format)
                walk.segments.push_back({format, 0});
        } else if (result != MPG123_OK) {
            break;
        }
        if (walk.segments.empty()) return {};
        const int spf = mpg123_spf(handle);
        const FrameData frame = frameOf(handle);
        if (spf <= 0) break;
        if (decodedAsNoise(frame.header)) {
            dropLast(walk.segments, freeRun.samples);
            frames -= freeRun.frames;
            break;
        }
        freeRun = freeFormat(frame.header) ? FreeRun{freeRun.frames + 1, freeRun.samples + spf}
                                           : FreeRun{};
        if (frames == 0) {
            first = mpg123_framepos(handle);
            info = infoOf(frame);
            if (info.present) walk.skip = static_cast<std::uint64_t>(spf);
            if (info.delay >= 0)
                walk.skip += static_cast<std::uint64_t>(info.delay + kDecoderDelay);
        }
        walk.segments.back().frames += static_cast<std::uint64_t>(spf);
    }
    dropLast(walk.segments, 0);  // a format whose first frame was refused
    if (walk.segments.empty()) return {};
    walk.whole = true;
    if (info.frames == frames - 1 && info.padding > kDecoderDelay)
        walk.cut = static_cast<std::uint64_t>(info.padding - kDecoderDelay);
    return walk;
}

// Takes the skipped and cut samples off the first and last segments.
std::uint64_t trim(Walk& walk) {
    std::uint64_t& first = walk.segments.front().frames;
    first -= std::min(first, walk.skip);
    std::uint64_t& last = walk.segments.back().frames;
    last -= std::min(last, walk.cut);
    std::uint64_t frames = 0;
    for (const Segment& segment : walk.segments)
        frames += segment.frames;
    return frames;
}

bool openOn(mpg123_handle* handle, SplicedFile& file) {
    return mpg123_replace_reader_handle(handle, &MpegIo::read, &MpegIo::seek, nullptr) ==
               MPG123_OK &&
           mpg123_open_handle(handle, &file) == MPG123_OK;
}

// A whole file walked, and where its frames start, for seeking.
struct WholeWalk {
    Walk walk;
    std::vector<off_t> index;
    off_t step = 0;               // frames from one entry of the index to the next
    std::vector<Splice> splices;  // where the index passes damage
};

WholeWalk walkWholeFile(const std::string& utf8Path, const std::stop_token& stop) {
    WholeWalk whole;
    SplicedFile file(utf8Path);
    Handle handle = newHandle();
    if (!file.file().isOpen() || !handle || !openOn(handle.get(), file)) return whole;
    whole.walk = walkFrames(handle.get(), file, kNoLimit, stop);
    whole.splices = file.splices();
    off_t* offsets = nullptr;
    std::size_t fill = 0;
    if (mpg123_index(handle.get(), &offsets, &whole.step, &fill) == MPG123_OK && offsets)
        whole.index.assign(offsets, offsets + fill);
    return whole;
}

// The walk of a whole file on a thread of its own, with a reader and a handle of
// its own. Dropping it stops the walk.
class BackgroundWalk {
  public:
    explicit BackgroundWalk(const std::string& utf8Path)
        : result_(promise_.get_future().share()),
          thread_([this, utf8Path](const std::stop_token& stop) {
              promise_.set_value(walkWholeFile(utf8Path, stop));
          }) {}

    bool ready() const {
        return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void wait() const { result_.wait(); }
    const WholeWalk& result() const { return result_.get(); }

  private:
    std::promise<WholeWalk> promise_;
    std::shared_future<WholeWalk> result_;
    std::jthread thread_;  // stopped and joined before the rest goes
};

class MpegDecoder : public ConvertingDecoder {
  public:
    MpegDecoder(std::unique_ptr<SplicedFile> file, Handle handle,
                const std::vector<Segment>& segments, std::uint64_t sourceFrames,
                std::uint64_t skip)
        : ConvertingDecoder(segments, &defaultLayout),
          file_(std::move(file)),
          handle_(std::move(handle)),
          sourceFrames_(sourceFrames),
          skip_(skip) {}

    // The segments given were the file's beginning: the rest is walked meanwhile.
    void walkTheRest(const std::string& utf8Path) {
        rest_ = std::make_unique<BackgroundWalk>(utf8Path);
    }

    void awaitLength() const override {
        if (rest_) rest_->wait();
    }

  protected:
    void learnLength(std::uint64_t frame) override {
        if (!rest_ || learnt_ || (frame <= knownFrames() && !rest_->ready())) return;
        learnt_ = true;
        takeOn(rest_->result());
    }

    // A walk that failed leaves what the opening walk found.
    void takeOn(const WholeWalk& whole) {
        Walk walk = whole.walk;
        if (!walk.whole || walk.segments.empty()) return;
        const std::uint64_t frames = trim(walk);
        if (frames == 0 || frames > kMaxFrames) return;
        setSegments(walk.segments);
        sourceFrames_ = frames;
        file_->adopt(whole.splices);
        if (!whole.index.empty())
            mpg123_set_index(handle_.get(), const_cast<off_t*>(whole.index.data()), whole.step,
                             whole.index.size());
    }

    // The format is asked before each read: a read stops where the format changes.
    std::size_t readSource(float* out, std::size_t samples, AudioFormat* format) override {
        for (int changes = 0; changes < kMaxChanges; ++changes) {
            *format = formatOf(handle_.get());
            const std::size_t frames = format->channels > 0 ? samples / format->channels : 0;
            if (frames == 0) return 0;
            std::size_t done = 0;
            const int result =
                mpg123_read(handle_.get(), out, frames * format->channels * sizeof(float), &done);
            // Passed at once, even after samples: the next read starts past the damage
            // as every other reader of the file does.
            const bool passed = lostSync(handle_.get(), result) && file_->passDamage(kResyncReach);
            if (done > 0) return done / (format->channels * sizeof(float));
            if (result != MPG123_NEW_FORMAT && !passed) return 0;
        }
        return 0;
    }

    bool seekSource(std::uint64_t frame) override {
        const auto target = static_cast<off_t>(frame + skip_);
        const off_t reached = mpg123_seek(handle_.get(), target, SEEK_SET);
        return reached >= 0 && (reached == target || frame >= sourceFrames_);
    }

  private:
    // Announced changes of format or damage passed without a sample between
    // them: a broken stream.
    static constexpr int kMaxChanges = 16;

    std::unique_ptr<SplicedFile> file_;
    Handle handle_;
    std::uint64_t sourceFrames_;
    std::uint64_t skip_;  // samples of the file before its first frame of audio
    std::unique_ptr<BackgroundWalk> rest_;
    bool learnt_ = false;  // what rest_ found is taken on
};

}  // namespace

std::unique_ptr<Decoder> openMpeg(const std::string& utf8Path) {
    // The library would resync through any data until it found something like
    // frames (a module's samples, gigabytes of another format).
    auto file = std::make_unique<SplicedFile>(utf8Path);
    if (!file->file().isOpen() || !startsWithMpegFrames(file->file()) || isModule(utf8Path))
        return nullptr;
    Handle handle = newHandle();
    if (!handle || !openOn(handle.get(), *file)) return nullptr;
    Walk walk = walkFrames(handle.get(), *file, kOpeningWalkBytes, {});
    const std::uint64_t frames = walk.segments.empty() ? 0 : trim(walk);
    if (frames == 0 || frames > kMaxFrames) return nullptr;
    auto decoder = std::make_unique<MpegDecoder>(std::move(file), std::move(handle), walk.segments,
                                                 frames, walk.skip);
    if (!walk.whole) decoder->walkTheRest(utf8Path);
    // Also the check that the first frames decode.
    if (!decoder->seek(0)) return nullptr;
    return decoder;
}

}  // namespace audio
