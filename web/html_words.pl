# The words of the page's HTML as a catalogue's entries, for xgettext to
# gather with the rest: each text between tags and each attribute read out
# (aria-label, title, alt, placeholder), its blanks run together, as
# web/words.js looks them up. perl html_words.pl words.po web/index.html ...
use strict;
use warnings;

my %entity = (amp => "&", lt => "<", gt => ">", quot => '"', apos => "'", nbsp => " ");
sub written {
    my ($text) = @_;
    $text =~ s/&(\w+);/exists $entity{$1} ? $entity{$1} : "&$1;"/ge;
    $text =~ s/&#(\d+);/chr($1)/ge;
    $text =~ s/\s+/ /g;
    $text =~ s/^ | $//g;
    return $text;
}

my $output = shift @ARGV;
my (@order, %files);
for my $file (@ARGV) {
    open(my $in, "<:encoding(UTF-8)", $file) or die "$file: $!";
    local $/;
    my $html = <$in>;
    $html =~ s/<!--.*?-->//gs;
    $html =~ s/<(script|style)\b.*?<\/\1>//gis;
    my @words;
    while ($html =~ /<[^>]*>|[^<]+/g) {
        my $part = $&;
        if ($part =~ /^</) {
            push @words, written($2) while $part =~ /\b(aria-label|title|alt|placeholder)="([^"]*)"/g;
        } else {
            push @words, written($part);
        }
    }
    for my $words (grep { /[A-Za-z]/ } @words) {
        push @order, $words unless $files{$words};
        push @{$files{$words}}, $file unless grep { $_ eq $file } @{$files{$words} // []};
    }
}
open(my $out, ">:encoding(UTF-8)", $output) or die "$output: $!";
for my $words (@order) {
    (my $quoted = $words) =~ s/(["\\])/\\$1/g;
    print $out "#: @{$files{$words}}\nmsgid \"$quoted\"\nmsgstr \"\"\n\n";
}
