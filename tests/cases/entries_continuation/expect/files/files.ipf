.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Test
:h1.Test
:p.
:lines align=left.
:font facename=Courier size=10x10.
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Gather
:esl.
:h2.Gather
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Gather:ehp2.
:i1.Gather  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. Gather
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.ALPHA.ZIP     1234
:dd.Alpha Beta Gamma
:dt.DROP.ZIP      1234
:dd.Start lta psilon
:dt.TAIL.ZIP        99
:dd.Last one
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

-- End of the list --
FOOT.ZIP      1234 not an entry any more
:elines.

:euserdoc.