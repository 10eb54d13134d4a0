// Reading back what an entity stores: its own fields, when they are all doubles.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "model/draw_entity.h"
#include "platform/archive.h"
#include "platform/file.h"

// Writes the fields and returns the doubles of the record in order; the file is rewound.
inline std::vector<double> StoredDoubles(const CDrawEntity& entity, CMemFile& file) {
    {
        CArchive out(file, CArchive::Mode::store);
        EXPECT_TRUE(entity.WriteFields(out));
        out.Flush();
    }
    std::vector<double> values(file.bytes().size() / sizeof(double));
    file.Seek(0, CFile::SeekFrom::begin);
    CArchive in(file, CArchive::Mode::load);
    for (double& value : values) value = in.ReadDouble();
    file.Seek(0, CFile::SeekFrom::begin);
    return values;
}
