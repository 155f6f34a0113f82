#pragma once
// Boxes enough that a list reading every one of them shows: `count` boxes
// of series B on lots M101, M102 and M103 (every seventh box of M101 on a
// challan, and all of M104's), with three names in each name column, two
// entry types, and empty and missing values among them.

#include "data/Db.h"

namespace mb::test {

inline void insertManyBoxes(const QSqlDatabase& db, int count)
{
    data::exec(db, QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO TPacL (boxno, entdt, lot, grade, entp, nm1, nm2, nm3, pcolor, t, chano) "
                       "SELECT printf('B%08d', i), '2026-04-01', "
                       "CASE i % 4 WHEN 0 THEN 'M101' WHEN 1 THEN 'M102' WHEN 2 THEN 'M103' ELSE 'M104' END, '1 St', "
                       "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'RW' ELSE 'CP' END, "
                       "CASE i % 3 WHEN 0 THEN 'RAVI' WHEN 1 THEN 'AMIT' ELSE NULL END, "
                       "CASE i % 3 WHEN 0 THEN '' WHEN 1 THEN 'SURESH' ELSE 'MOHAN' END, "
                       "'GOPAL' || (i % 3), CASE WHEN i % 2 = 0 THEN 'RED' ELSE 'BLUE' END, "
                       "CASE WHEN i % 4 = 3 OR i % 28 = 0 THEN 'T' ELSE 'F' END, "
                       "CASE WHEN i % 4 = 3 OR i % 28 = 0 THEN 1 ELSE 0 END FROM n"),
               {count});
}

} // namespace mb::test
