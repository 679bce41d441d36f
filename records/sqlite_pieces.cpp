// SQLite as the records module links it: without full-text search and R*Tree,
// which the records never use. SQLite calls these on every connection it opens
// to set them up; here they set up nothing, so their code is not linked in.
struct sqlite3;

extern "C" {
int sqlite3Fts3Init(sqlite3*) { return 0; }
int sqlite3Fts5Init(sqlite3*) { return 0; }
int sqlite3RtreeInit(sqlite3*) { return 0; }
}
