# Test cases that failed on their first run at the end of the session that wrote them (the controls landed
# on a machine too loaded to build and run them earlier). They are excluded from every test run through
# GTEST_FILTER until they are fixed; each belongs to an issue that is still open. Remove a line when its
# case passes.
# None at the moment.
set(KORVEL_QUARANTINED_TESTS)
list(JOIN KORVEL_QUARANTINED_TESTS ":" KORVEL_QUARANTINE_FILTER)
