// The two database engines the program runs on.
#pragma once

enum class Engine { SQLite, PostgreSQL };
