/*
 * Holds the command-line help, for running the server and for its admin commands, as one constant
 * text.
 */
#include "Usage.h"

const char* usageText() {
    // The adjacent literals join into a single string with static lifetime, so the caller must not
    // free it. Line breaks come only from the written \n: the piece ending in "gift " and the next
    // one, "list", print on one line. A new option has to be added here by hand, as nothing
    // derives this text from a parser.
    return "usage: hogmire-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
           "                      [--base-url URL] [--master-data DIR] [--clock-offset SECONDS]\n"
           "                      [--threads N] [--io-threads N] [--max-connections N] [--db-wait-ms N]\n"
           "                      [--metrics-listen HOST:PORT] [--maintenance-poll-ms N] [--rank-compact-ms N]\n"
           "                      [--list-cache-ms N] [--shipment-batch N] [--shipment-committers N] [--play DIR]\n"
           "                      [--link-key-file PATH] [--registrations-per-minute N] [--real-ip-from ADDRESS]\n"
           "       hogmire-server admin COMMAND ... [--db ...] [--clock-offset SECONDS]\n"
           "         notice add --comment TEXT [--url URL] | notice withdraw ID | notice list\n"
           "         gift send (--owner N | --all) --kind rare|nomal|point|contact --amount N --message TEXT | gift "
           "list\n"
           "         event schedule --start T --end T --results-until T | event list | event tally ID | event publish "
           "ID\n"
           "         maintenance on|off|status\n"
           "         summary [--day YYYY-MM-DD]\n";
}
