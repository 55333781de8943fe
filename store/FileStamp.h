#pragma once

#include <QString>

#include <cstdint>

// What a file on disk was when last read or written: another program's atomic replace gives
// it a new inode, a plain write a new size or time. Missing files have no stamp.
struct FileStamp
{
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;

    static FileStamp of(const QString &path);
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
