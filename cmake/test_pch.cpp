// Compiles the shared test header set once; see _office_test_pch.
