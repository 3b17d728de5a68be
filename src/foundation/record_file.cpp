#include "foundation/record_file.h"

#include <atomic>

namespace {
// Bumped by every record write in the program. A file's cached bytes are used
// only while no write has happened since they were taken, so a second handle
// on the same file never reads stale records.
std::atomic<quint64> writeGeneration{0};
}  // namespace

RawRecordFile::RawRecordFile(const QString& hostPath, int recordLength, RecordAccess access)
    : path_(hostPath), length_(recordLength)
{
    if (access == RecordAccess::ReadWrite)
        file_ = std::make_unique<RandomFile>(hostPath);
    recount();
}

RawRecordFile::RawRecordFile(RawRecordFile&&) noexcept = default;
RawRecordFile& RawRecordFile::operator=(RawRecordFile&&) noexcept = default;
RawRecordFile::~RawRecordFile() = default;

int RawRecordFile::recount()
{
    if (!file_)
        loadCache();  // read again: the length is that of the bytes read
    count_ = int((file_ ? file_->length() : cache_.size()) / length_);
    return count_;
}

const QString& RawRecordFile::path() const { return path_; }

void RawRecordFile::loadCache()
{
    cacheGeneration_ = writeGeneration.load();
    cache_ = file_ ? file_->read(0, file_->length()) : files::readIfPresent(path_);
    cached_ = true;
}

QByteArrayView RawRecordFile::bytes()
{
    if (!cached_ || cacheGeneration_ != writeGeneration.load())
        loadCache();
    return cache_;
}

QByteArray RawRecordFile::wholeRecords()
{
    bytes();
    return cache_.left(qsizetype(count_) * length_);
}

QByteArrayView RawRecordFile::view(int n)
{
    if (n < 1)
        throw AppError(err::BadRecordNumber);
    bytes();
    const qint64 offset = qint64(n - 1) * length_;
    if (offset >= cache_.size())
        return {};
    return QByteArrayView(cache_).sliced(offset, std::min<qint64>(length_, cache_.size() - offset));
}

QByteArray RawRecordFile::readBytes(int n)
{
    QByteArray bytes = view(n).toByteArray();
    if (bytes.size() < length_)
        bytes.append(QByteArray(length_ - bytes.size(), ' '));
    return bytes;
}

void RawRecordFile::writeBytes(int n, const QByteArray& bytes)
{
    if (n < 1)
        throw AppError(err::BadRecordNumber);
    if (!file_)
        throw AppError(err::PermissionDenied);  // opened for reading only
    Q_ASSERT(bytes.size() == length_);
    const qint64 whole = file_->length() / length_;
    qint64 start = qint64(n - 1) * length_;
    QByteArray out = bytes;
    if (n - 1 > whole) {
        // Skipped records (and a partial tail) become blank records.
        out.prepend(QByteArray(qsizetype(start - whole * length_), ' '));
        start = whole * length_;
    }
    file_->write(start, out);
    const quint64 generation = ++writeGeneration;
    if (cached_ && cacheGeneration_ + 1 == generation) {
        if (cache_.size() < start + out.size())
            cache_.resize(start + out.size(), ' ');
        cache_.replace(start, out.size(), out);
        cacheGeneration_ = generation;
    } else {
        cached_ = false;
    }
}
